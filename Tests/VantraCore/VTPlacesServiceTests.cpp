/*
 * Runs the places service against a local server that plays the autocomplete and details
 * endpoints, and checks both the request sent and the value or error that comes back. Each test
 * first registers an answer for a path, then calls the service on a worker thread, then reads the
 * server's recorded requests. The tables separate three outcomes: a value, a VTPlacesServiceError
 * for a refusal named in the body's status, and an HTTPClient::Error for HTTP, decoding or
 * transport failures. Across them the API key has to reach the server in the query, yet stay out
 * of error texts and log lines.
 */
#include "AppTestSupport/NetworkTestSupport.h"
#include "ModelTestSupport.h"

#include "VantraCore/NetworkServices/Services/Places/VTPlacesService.h"
#include "VantraCore/NetworkServices/Services/Places/VTPlacesServiceError.h"

#include "Foundation/Testing/LogCapture.h"
#include "HTTPClient/Error.h"

#include <chrono>
#include <functional>
#include <thread>

using namespace VantraCore;
using NetworkTestSupport::settingGoogleAPIKey;
using TestSupport::TestResponse;

namespace {

constexpr const char* autocompletePath = "/maps/api/place/autocomplete/json";
constexpr const char* detailsPath = "/maps/api/place/details/json";

class VTPlacesServiceTest : public NetworkTestSupport::NetworkTest {
protected:
    // Services block: run them on a worker thread, as the screens' tasks do.
    template <class Call> static auto onWorker(Call call) {
        // The async policy forces a separate thread. get() waits for it, so callers can capture
        // locals by reference, and it rethrows the call's exception on the test's thread, where
        // the catch blocks below can take it.
        return std::async(std::launch::async, call).get();
    }

    std::optional<std::vector<VTGMPlaceModel>> autocomplete(const std::string& text) {
        return onWorker([&] { return service.fetchAutoCompletePlaces(text); });
    }
    std::optional<VTGMPlaceDetailModel> details(const std::string& placeId) {
        return onWorker([&] { return service.fetchPlaceDetails(placeId); });
    }
    // The status parameter is the HTTP status. It is independent of the "status" member inside the
    // body, which the service judges separately.
    void serve(const char* path, const nlohmann::json& body, int status = 200) {
        server.answer("GET", path, TestResponse::json(status, body.dump()));
    }

    VTPlacesService service{VTNetworkManager::shared()};
};

} // namespace

TEST_F(VTPlacesServiceTest, AutocompleteGivesEveryPredictionInAnswerOrder) {
    serve(autocompletePath, ModelTestSupport::fixture("placeAutocomplete.json"));
    const auto predictions = autocomplete("Boston Med");

    ASSERT_TRUE(predictions);
    // An assertion, not an expectation: the indexing below needs three elements.
    ASSERT_EQ(predictions->size(), 3u);
    EXPECT_EQ((*predictions)[0].description, "Boston Medical Center, Albany Street, Boston, MA, USA");
    EXPECT_EQ((*predictions)[0].placeId, "ChIJbxZ0Y0x644kR9RkSvO2bG8Q");
    EXPECT_EQ((*predictions)[1].title(), "Boston, MA, USA");
    EXPECT_EQ((*predictions)[2].placeId, "ChIJ-T7sVZp544kRd4c6ZKz0lV0");

    ASSERT_EQ(server.requests().size(), 1u);
    const auto sent = server.requests().front();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.path, autocompletePath);
    // The whole query is compared, which fixes the order, input before key, and the encoding of
    // the space as %20 rather than a plus sign.
    EXPECT_EQ(sent.query, std::string("input=Boston%20Med&key=") + settingGoogleAPIKey);
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // The key in the query is the only credential expected here; no Authorization header may go
    // along with it.
    EXPECT_EQ(sent.header("Authorization"), std::nullopt);
    EXPECT_EQ(sent.body, "");
}

TEST_F(VTPlacesServiceTest, DetailsGiveThePlaceWithItsCoordinate) {
    serve(detailsPath, ModelTestSupport::fixture("placeDetails.json"));
    const auto place = details("ChIJbxZ0Y0x644kR9RkSvO2bG8Q");

    ASSERT_TRUE(place);
    EXPECT_EQ(place->name, "Boston Medical Center");
    EXPECT_EQ(place->placeId, "ChIJbxZ0Y0x644kR9RkSvO2bG8Q");
    EXPECT_EQ(place->formattedAddress, "850 Harrison Ave, Boston, MA 02118, USA");
    EXPECT_DOUBLE_EQ(place->geometry.location.lat, 42.3346);
    EXPECT_DOUBLE_EQ(place->geometry.location.lng, -71.0733);
    const auto sent = server.requests().at(0);
    EXPECT_EQ(sent.query, std::string("place_id=ChIJbxZ0Y0x644kR9RkSvO2bG8Q&key=") + settingGoogleAPIKey);
    EXPECT_EQ(sent.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
}

TEST_F(VTPlacesServiceTest, TextAndPlaceIdAreEachEncodedOnTheirOwn) {
    serve(autocompletePath, ModelTestSupport::fixture("placeAutocomplete.json"));
    serve(detailsPath, ModelTestSupport::fixture("placeDetails.json"));
    // Each row gives the raw value and its form in the query. In "a&key=stolen#frag" a bare &
    // would start a second key parameter and a bare # would end the query, so they have to become
    // %26 and %23. A literal plus becomes %2B, since many servers read a bare one as a space.
    const struct {
        bool isDetails;
        std::string value, encoded;
    } rows[] = {
        {false, "two words", "two%20words"},
        {false, "Caf\u00e9 100%", "Caf%C3%A9%20100%25"},
        // Text that looks like more query must stay inside its own value.
        {false, "a&key=stolen#frag", "a%26key%3Dstolen%23frag"},
        {false, "", ""},
        {true, "ChIJ/a+b=c&d", "ChIJ%2Fa%2Bb%3Dc%26d"},
        {true, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // Requests pile up over the rows, so each row counts from where the last one ended. An
        // empty value has to be sent as well, as "input=&key=" and the key.
        const std::size_t before = server.requests().size();
        if (row.isDetails)
            ASSERT_TRUE(details(row.value));
        else
            ASSERT_TRUE(autocomplete(row.value));
        ASSERT_EQ(server.requests().size(), before + 1);
        const auto sent = server.requests().back();
        const std::string name = row.isDetails ? "place_id" : "input";
        EXPECT_EQ(sent.query, name + "=" + row.encoded + "&key=" + settingGoogleAPIKey);
        // The second check goes the other way: the query as the server splits it has exactly two
        // items, and the first decodes back to the raw value.
        ASSERT_EQ(sent.queryItems.size(), 2u);
        EXPECT_EQ(sent.queryItems[0], std::make_pair(name, row.value));
    }
}

TEST_F(VTPlacesServiceTest, OnlyOKAndZeroResultsCountAsAnswers) {
    const nlohmann::json predictions = ModelTestSupport::fixture("placeAutocomplete.json")["predictions"];
    const nlohmann::json result = ModelTestSupport::fixture("placeDetails.json")["result"];
    // Puts the key inside the server's own message, so that the rows using it show whether the key
    // is removed from text the service did not write.
    const std::string keyInMessage =
        std::string("The provided API key ") + settingGoogleAPIKey + " is invalid.";
    // A set predictionCount means the call has to return; for details it is 1 when a place came
    // back. An empty status next to nullopt stands for a body without a status member, which is
    // refused even though its predictions are complete. INVALID_REQUEST likewise carries full
    // predictions and still has to be refused.
    const struct {
        bool isDetails;
        nlohmann::json body;
        std::optional<std::size_t> predictionCount; // nullopt: an error with `status`
        std::string status;
    } rows[] = {
        {false, {{"status", "OK"}, {"predictions", predictions}}, 3, ""},
        {false, {{"status", "ZERO_RESULTS"}, {"predictions", nlohmann::json::array()}}, 0, ""},
        {false,
         {{"status", "REQUEST_DENIED"}, {"error_message", keyInMessage}},
         std::nullopt,
         "REQUEST_DENIED"},
        {false,
         {{"status", "OVER_QUERY_LIMIT"},
          {"error_message", "You have exceeded your daily request quota for this API."},
          {"predictions", nlohmann::json::array()}},
         std::nullopt,
         "OVER_QUERY_LIMIT"},
        {false,
         {{"status", "INVALID_REQUEST"}, {"predictions", predictions}},
         std::nullopt,
         "INVALID_REQUEST"},
        {false,
         {{"status", "UNKNOWN_ERROR"}, {"predictions", nlohmann::json::array()}},
         std::nullopt,
         "UNKNOWN_ERROR"},
        {false, {{"predictions", predictions}}, std::nullopt, ""},
        {true, {{"status", "OK"}, {"result", result}}, 1, ""},
        {true,
         {{"status", "NOT_FOUND"}, {"html_attributions", nlohmann::json::array()}},
         std::nullopt,
         "NOT_FOUND"},
        {true,
         {{"status", "REQUEST_DENIED"}, {"error_message", keyInMessage}},
         std::nullopt,
         "REQUEST_DENIED"},
    };
    // Has to exist before the first request, because the check at the end expects one captured
    // line for each row.
    Foundation::LogCapture capture;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body.dump());
        serve(row.isDetails ? detailsPath : autocompletePath, row.body);
        try {
            // Brings both calls to one number: a place counts as 1 and no place as 0, while
            // predictions give their size. value() would throw on a missing list, and the handler
            // below does not take that exception, so the test would fail.
            const std::size_t count = row.isDetails ? (details("ChIJbxZ0Y0x644kR9RkSvO2bG8Q") ? 1 : 0)
                                                    : autocomplete("Boston").value().size();
            // Also catches a refusal that was wrongly accepted: if the INVALID_REQUEST row
            // returned its three predictions, optional(3) would be compared with nullopt and
            // differ.
            EXPECT_EQ(std::optional(count), row.predictionCount);
        } catch (const VTPlacesServiceError& error) {
            // The counterpart for answers: a row with an expected count must not end up in this
            // handler.
            EXPECT_FALSE(row.predictionCount) << error.what();
            EXPECT_EQ(error.status(), row.status);
            EXPECT_EQ(std::string(error.what()).find(settingGoogleAPIKey), std::string::npos) << error.what();
            EXPECT_EQ(error.errorMessage().find(settingGoogleAPIKey), std::string::npos);
            // value() falls back to an empty string for bodies without a message, so the exact
            // redacted text is checked only in the rows that carry the key.
            if (row.body.value("error_message", "") == keyInMessage) {
                EXPECT_EQ(error.errorMessage(), "The provided API key <private> is invalid.");
            }
        }
    }
    EXPECT_EQ(server.requests().size(), std::size(rows)); // a refusal is not sent again

    // The request log is written on the logger's queue once each request finished.
    for (int spin = 0; spin < 1000 && capture.messages().size() < std::size(rows); ++spin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait above gives up after 1000 turns of at least a millisecond each, so the count is
    // asserted here. Without it, the key check would pass on an empty log.
    ASSERT_EQ(capture.messages().size(), std::size(rows));
    for (const auto& line : capture.messages())
        EXPECT_EQ(line.find(settingGoogleAPIKey), std::string::npos) << line;
}

TEST_F(VTPlacesServiceTest, FailuresPassOnWithoutTheKey) {
    using Kind = HTTPClient::Error::Kind;
    // prepare sets up the failure just before its row's call. codingPath names the JSON member
    // that could not be read and stays empty when the failure does not lie in one member.
    const struct {
        const char* name;
        std::function<void()> prepare;
        bool isDetails;
        Kind kind;
        std::string codingPath;
    } rows[] = {
        {"server error",
         [&] {
             // The body is a well-formed refusal, but the HTTP status decides first: 500 gives a
             // validation failure, not a VTPlacesServiceError.
             serve(autocompletePath, {{"status", "UNKNOWN_ERROR"}}, 500);
         },
         false, Kind::validationFailed, ""},
        {"not JSON",
         [&] { server.answer("GET", autocompletePath, TestResponse::json(200, "<html>busy</html>")); }, false,
         Kind::serializationFailed, ""},
        {"no predictions",
         [&] {
             // OK counts as an answer, so the missing list is reported as a decoding failure at
             // "predictions" and not taken for an empty result.
             serve(autocompletePath, {{"status", "OK"}});
         },
         false, Kind::serializationFailed, "predictions"},
        {"prediction without place id",
         [&] {
             // The first prediction is complete and the second lacks its place_id. Indexes count
             // from zero, hence predictions[1].place_id, and one bad element fails the whole list.
             serve(autocompletePath,
                   {{"status", "OK"},
                    {"predictions",
                     {{{"description", "Boston"}, {"place_id", "b"}}, {{"description", "Boston, MA"}}}}});
         },
         false, Kind::serializationFailed, "predictions[1].place_id"},
        {"details without result",
         [&] {
             // ZERO_RESULTS passes the status check, so reading goes on to "result" and fails
             // there. NOT_FOUND in the test above is stopped earlier, by its status.
             serve(detailsPath, {{"status", "ZERO_RESULTS"}});
         },
         true, Kind::serializationFailed, "result"},
        {"no server", [&] { server.stop(); }, true, Kind::transport, ""},
    };
    // The order matters: the last row stops the server and nothing in the loop starts it again, so
    // a row that needs an answer has to come before it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.prepare();
        try {
            if (row.isDetails)
                details("");
            else
                autocomplete("Boston");
            // Records a failure without throwing, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const HTTPClient::Error& error) {
            EXPECT_EQ(error.kind(), row.kind) << error.what();
            EXPECT_EQ(error.codingPath(), row.codingPath);
            EXPECT_EQ(std::string(error.what()).find(settingGoogleAPIKey), std::string::npos);
            // Only errors that carry a URL error are checked here. The failing URL has to keep its
            // key parameter with the value masked, not dropped.
            if (const auto& urlError = error.urlError()) {
                EXPECT_NE(urlError->failingURLString().find("key=<private>"), std::string::npos);
                EXPECT_EQ(urlError->failingURLString().find(settingGoogleAPIKey), std::string::npos);
            }
        }
    }
}
