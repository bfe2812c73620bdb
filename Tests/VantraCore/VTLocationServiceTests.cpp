// The location service end to end against a local server standing in for the product backend.

#include "ServiceTestSupport.h"

#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationService.h"

using namespace VantraCore;
using namespace ServiceTestSupport;

namespace {

// The service is built from the network and backend manager that the base fixture provides, so its
// requests go to the local server.
class LocationServiceTest : public ServiceTest {
protected:
    VTLocationService service{network, backend};
};

// The location fixture under another id (the backend's locations are known by their first identifier).
json locationWithId(const std::string& id) {
    json location = withId(fixture("location.json"), id);
    // Changing only the resource id would leave both locations in a list with the same first
    // identifier, and the model could not tell them apart.
    location["identifier"][0]["value"] = id;
    return location;
}

} // namespace

TEST_F(LocationServiceTest, DetailsAndSearchesInTheBackendsOrder) {
    answer("GET", "/fhir/locations/loc-01", fixture("location.json"));
    // The patient in the middle must be dropped, leaving two of three entries. "loc-09" comes
    // before "loc-01", so a list sorted by id would be noticed.
    answer("GET", "/fhir/locations",
           searchset({locationWithId("loc-09"), fixture("patient.json"), fixture("location.json")}));

    const auto location = onWorker([&] { return service.fetchLocationDetails("loc-01"); });
    ASSERT_TRUE(location);
    EXPECT_EQ(location->id.get(), "loc-01");

    struct Case {
        const char* name;
        std::optional<VTLocationListPayload> payload;
        std::string query;
    };
    // In the second row the types are joined by a comma, and latitude, longitude, radius and unit
    // by "|", which is sent as %7C; the space in the name becomes %20. The third row has
    // coordinates but no radius, so the whole "near" part is left out.
    const Case cases[] = {
        {"every location", std::nullopt, ""},
        {"name, types and distance",
         VTLocationListPayload{"back bay", std::vector<std::string>{"PC", "HOSP"}, "42.35", "-71.07", 5.5f},
         "name:contains=back%20bay&type=PC,HOSP&near=42.35%7C-71.07%7C5.5%7Cmi"},
        {"no distance without a radius",
         VTLocationListPayload{std::nullopt, std::nullopt, "42.35", "-71.07", {}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = onWorker([&] { return service.fetchLocationList(c.payload); });
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 2u);
        EXPECT_EQ(list->at(0)->id.get(), "loc-09");
        EXPECT_EQ(list->at(1)->id.get(), "loc-01");
        // The server's request list grows with each row, so the newest entry belongs to this one.
        EXPECT_EQ(server.requests().back().query, c.query);
    }
}

TEST_F(LocationServiceTest, FaultsOtherTypesAndTheFHIRManager) {
    expectServerFaultsThrown("GET", "/fhir/locations/loc-01", Reading::converted,
                             [&] { service.fetchLocationDetails("loc-01"); });
    expectServerFaultsThrown("GET", "/fhir/locations", Reading::converted,
                             [&] { service.fetchLocationList(std::nullopt); });

    // With this manager both calls must fail before a request goes out, so no answers are set up
    // for them.
    VTLocationService fhir{network, hapi};
    expectFailsBeforeAnyServer([&] { fhir.fetchLocationDetails("loc-01"); });
    expectFailsBeforeAnyServer([&] { fhir.fetchLocationList(std::nullopt); });

    VTLocationService retyped{network, std::make_shared<RetypingServiceManager>(backend)};
    answer("GET", "/fhir/locations/loc-01", fixture("location.json"));
    answer("GET", "/fhir/locations", searchset({fixture("location.json")}));
    // Models of another type than expected raise no exception: the details come back as null, and
    // the list as nullopt, which differs from an empty list.
    EXPECT_EQ(onWorker([&] { return retyped.fetchLocationDetails("loc-01"); }), nullptr);
    EXPECT_EQ(onWorker([&] { return retyped.fetchLocationList(std::nullopt); }), std::nullopt);
}
