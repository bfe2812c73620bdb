/*
 * Checks reverse geocoding from the call on the geocoder to the completion on the main thread. The
 * geocoder passes a location to its provider, which either queries a web service, played here by a
 * local test server, or gives a scripted answer. The helper runs the main run loop until the
 * completion arrives, so each test reads its result in a straight line.
 */
#include "CoreLocation/CLGeocoder.h"
#include "CoreLocation/HTTPGeocodingProvider.h"
#include "CoreLocation/ScriptedGeocodingProvider.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "TestSupport/TestServer.h"

#include <gtest/gtest.h>

using namespace CoreLocation;
using TestSupport::TestResponse;

namespace {

// What one lookup reported. The count starts at zero and tells a completion that never came from
// one that came twice.
struct Outcome {
    int calls = 0;
    std::optional<std::vector<CLPlacemark>> placemarks;
    std::optional<CLError> error;
};

// Runs one lookup and waits on the main queue for its completion.
Outcome reverseGeocode(const CLGeocoder& geocoder, const CLLocation& location) {
    // Shared with the completion, so one that arrives after the wait has given up still writes to
    // live memory.
    auto outcome = std::make_shared<Outcome>();
    geocoder.reverseGeocodeLocation(location, [outcome](auto placemarks, auto error) {
        EXPECT_TRUE(Foundation::Thread::isMainThread());
        ++outcome->calls;
        outcome->placemarks = std::move(placemarks);
        outcome->error = std::move(error);
    });
    EXPECT_TRUE(Foundation::RunLoop::main().runUntil([&] { return outcome->calls > 0; }));
    // Runs whatever else is queued, so a second completion would raise the count to 2 and fail the
    // check below.
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(outcome->calls, 1);
    return *outcome;
}

} // namespace

TEST(CLGeocoder, ReverseGeocodesThroughTheWebService) {
    TestSupport::TestServer server;
    // The unknown field extra must be ignored, and the null suburb must read as absent, not as an
    // error.
    server.answer("GET", "/geocode/reverse", TestResponse::json(200, R"({"name": "1 Beacon St",
        "display_name": "1 Beacon St, Boston, Massachusetts, United States", "extra": 7,
        "address": {"house_number": "1", "road": "Beacon St", "suburb": null, "city": "Boston",
                    "state": "Massachusetts", "ISO3166-2-lvl4": "US-MA", "postcode": "02108",
                    "country": "United States", "country_code": "us"}})"));
    // The service URL already has a query. The provider must add its own parameters and keep key,
    // as the request checks below confirm.
    CLGeocoder geocoder(std::make_shared<HTTPGeocodingProvider>(
        *Foundation::URL::fromString(server.url("/geocode/reverse?key=sandbox"))));
    const CLLocation location(42.3601, -71.0589);

    auto outcome = reverseGeocode(geocoder, location);
    ASSERT_FALSE(outcome.error) << outcome.error->what();
    ASSERT_EQ(outcome.placemarks->size(), 1u);
    const auto& first = outcome.placemarks->front();
    EXPECT_EQ(first.name, "1 Beacon St");
    EXPECT_EQ(first.thoroughfare, "Beacon St");
    EXPECT_EQ(first.subThoroughfare, "1");
    EXPECT_EQ(first.locality, "Boston");
    // Taken from the ISO code, where US-MA gives MA, in preference to the full state name. The
    // country code us is likewise turned into upper case.
    EXPECT_EQ(first.administrativeArea, "MA");
    EXPECT_EQ(first.country, "United States");
    EXPECT_EQ(first.isoCountryCode, "US");
    EXPECT_EQ(first.postalCode, "02108");
    EXPECT_EQ(first.subLocality, std::nullopt);
    // The answer holds no coordinates; the placemark carries the location that was asked for.
    EXPECT_EQ(first.location, location);

    auto request = server.requests().at(0);
    EXPECT_EQ(request.queryValue("key"), "sandbox");
    EXPECT_EQ(request.queryValue("lat"), "42.3601");
    EXPECT_EQ(request.queryValue("lon"), "-71.0589");
    EXPECT_EQ(request.queryValue("format"), "jsonv2");
    EXPECT_EQ(request.header("Accept"), "application/json");
}

TEST(CLGeocoder, TownsAndStatesWithoutCodesAreReadToo) {
    // City wins over town, and village serves when neither is there. The state's name stands in
    // when there is no ISO code. An empty address still gives one placemark, with its fields
    // unset.
    const struct {
        const char* address;
        std::optional<std::string> locality, administrativeArea;
    } rows[] = {
        {R"({"town": "Amherst", "state": "Massachusetts"})", "Amherst", "Massachusetts"},
        {R"({"village": "Sturbridge", "ISO3166-2-lvl4": "US-MA"})", "Sturbridge", "MA"},
        {R"({"city": "Boston", "town": "Other"})", "Boston", std::nullopt},
        {R"({})", std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        // Wraps the row into a full answer, such as {"address": {"town": "Amherst", ...}}, and
        // decodes it directly, with no server or run loop involved.
        auto placemarks = HTTPGeocodingProvider::decodePlacemarks(
            std::string(R"({"address": )") + row.address + "}", CLLocation(1, 2));
        ASSERT_EQ(placemarks.size(), 1u) << row.address;
        EXPECT_EQ(placemarks[0].locality, row.locality) << row.address;
        EXPECT_EQ(placemarks[0].administrativeArea, row.administrativeArea) << row.address;
    }
}

TEST(CLGeocoder, BadAnswersAreNetworkErrors) {
    struct Case {
        TestResponse response;
        CLError::Code code;
        const char* message;
    };
    // The status is judged before the body: an error text with status 200 means that nothing was
    // found, while the same kind of body with status 500 is a network failure. Bodies that are
    // JSON but have no address object, or hold a number where text belongs, are network errors as
    // well.
    const Case cases[] = {
        {TestResponse::json(200, R"({"error": "Unable to geocode"})"), CLError::Code::geocodeFoundNoResult,
         "kCLErrorDomain error 8"},
        {TestResponse::json(500, R"({"error": "down"})"), CLError::Code::network, "answered with status 500"},
        {TestResponse::json(404, ""), CLError::Code::network, "answered with status 404"},
        {TestResponse::json(200, "<html>"), CLError::Code::network, "not JSON"},
        {TestResponse::text(200, "Boston"), CLError::Code::network, "not JSON"},
        {TestResponse::json(200, R"({"results": []})"), CLError::Code::network, "without an address"},
        {TestResponse::json(200, R"([{"city": "Boston"}])"), CLError::Code::network, "without an address"},
        {TestResponse::json(200, R"({"address": "Boston"})"), CLError::Code::network, "without an address"},
        {TestResponse::json(200, R"({"address": {"city": 7}})"), CLError::Code::network, "city is not text"},
        {TestResponse::dropped(), CLError::Code::network, "could not be reached"},
    };
    for (const auto& test : cases) {
        // A new server per case, so each lookup meets just the answer of its own row.
        TestSupport::TestServer server;
        server.answer("GET", "/reverse", test.response);
        CLGeocoder geocoder(
            std::make_shared<HTTPGeocodingProvider>(*Foundation::URL::fromString(server.url("/reverse"))));
        auto outcome = reverseGeocode(geocoder, CLLocation(1, 2));
        EXPECT_FALSE(outcome.placemarks) << test.message;
        ASSERT_TRUE(outcome.error) << test.message;
        EXPECT_EQ(outcome.error->code(), test.code) << test.message;
        // The expected text is a fragment, so the message may say more around it.
        EXPECT_NE(std::string(outcome.error->what()).find(test.message), std::string::npos)
            << outcome.error->what();
    }
}

TEST(CLGeocoder, ScriptedProviderAnswersAndFails) {
    auto provider = std::make_shared<ScriptedGeocodingProvider>();
    CLGeocoder geocoder(provider);
    provider->answer({CLPlacemark{.locality = "Austin", .administrativeArea = "TX"}});
    auto found = reverseGeocode(geocoder, CLLocation(30.27, -97.74));
    ASSERT_TRUE(found.placemarks);
    EXPECT_EQ(found.placemarks->at(0).locality, "Austin");

    // Replaces the scripted answer, so the same geocoder now fails. The provider records both
    // lookups, the failed one included.
    provider->fail(CLError(CLError::Code::geocodeCanceled));
    auto failed = reverseGeocode(geocoder, CLLocation(30.27, -97.74));
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->code(), CLError::Code::geocodeCanceled);
    EXPECT_EQ(provider->requests().size(), 2u);

    // Without a provider the lookup still completes, with a network error, so callers need no
    // check of their own. The temporary geocoder lives until the helper has finished waiting.
    auto none = reverseGeocode(CLGeocoder(nullptr), CLLocation(0, 0));
    ASSERT_TRUE(none.error);
    EXPECT_EQ(none.error->code(), CLError::Code::network);
}
