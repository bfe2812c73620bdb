// Values with reserved characters reach the server as the literal values: each query value and
// path id is encoded on its own, and the address is never encoded again.

#include "AppTestSupport/NetworkTestSupport.h"

#include "Foundation/PercentEncoding.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"
#include "VantraCore/NetworkServices/Helpers/VTGoogleMapsEndpoint.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace NetworkTestSupport;

namespace {

struct Value {
    std::string text;
    std::string encoded; // as it must stand in the raw query or path
};

const Value values[] = {
    {"smith&_count=5000", "smith%26_count%3D5000"},
    {"Tom & Jerry", "Tom%20%26%20Jerry"},
    {"a+b", "a%2Bb"},
    {"50%", "50%25"},
    {"a/b", "a%2Fb"},
    {"Ann Lee", "Ann%20Lee"},
    {"Zoë", "Zo%C3%AB"},
    {"%41", "%2541"}, // already looks encoded: still encoded once more, never decoded
};

// Where a value goes: the request that carries it, the raw path, and the query item holding it
// (empty when the value is a path id).
struct Place {
    const char* name;
    std::function<Foundation::URLRequest(const std::string&)> request;
    std::string pathPrefix;
    std::string queryName;
    std::string queryBefore; // raw query items before the value's
};

class RequestEncodingTest : public NetworkTest {};

} // namespace

TEST_F(RequestEncodingTest, ReservedCharactersArriveAsTheLiteralValue) {
    const FHIRServiceManager hapi(FHIRServiceType::HAPI);
    const FHIRServiceManager epic(FHIRServiceType::EPIC);
    const VTWSServiceManager vtws;
    const Place places[] = {
        {"practitioner search",
         [&](const std::string& v) {
             return hapi.request(
                 Endpoints::practitionerList({v, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
         },
         "/fhir/Practitioner", "given:contains", ""},
        {"symptom search", [&](const std::string& v) { return epic.request(Endpoints::symptomList(v)); },
         "/ehr/api/symptomList", "searchText", ""},
        {"location search",
         [&](const std::string& v) {
             return vtws.request(Endpoints::locationList(
                 VTLocationListPayload{v, std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
         },
         "/fhir/locations", "name:contains", ""},
        {"specialised list",
         [&](const std::string& v) {
             return hapi.request(Endpoints::specializedPractitionerList(
                 VTPractitionerListPayload{std::nullopt, std::nullopt, std::nullopt, std::nullopt, v}));
         },
         "/fhir/PractitionerRole", "specialty", ""},
        {"place autocomplete",
         [&](const std::string& v) {
             return Foundation::URLRequest(
                 *Foundation::URL::fromString(VTGoogleMapsEndpoint::placeAutoComplete(v).url()));
         },
         "/maps/api/place/autocomplete/json", "input", ""},
        {"patient read", [&](const std::string& v) { return hapi.request(Endpoints::patientDetails(v)); },
         "/fhir/Patient/", "", ""},
        {"appointment read",
         [&](const std::string& v) { return vtws.request(Endpoints::appointmentDetails(v)); },
         "/fhir/appointments/", "", ""},
    };
    for (const auto& place : places) {
        for (const auto& value : values) {
            SCOPED_TRACE(std::string(place.name) + ": " + value.text);
            const bool inPath = place.queryName.empty();
            const std::string path = inPath ? place.pathPrefix + value.encoded : place.pathPrefix;
            answerAccepted("GET", path);
            ASSERT_NO_THROW(send(place.request(value.text)));
            const auto received = server.requests().back();
            EXPECT_EQ(received.path, path);
            if (inPath) {
                EXPECT_EQ(Foundation::removingPercentEncoding(received.path), place.pathPrefix + value.text);
                continue;
            }
            EXPECT_EQ(received.query.substr(0, place.queryName.size() + 1 + value.encoded.size()),
                      place.queryName + "=" + value.encoded);
            EXPECT_EQ(received.queryValue(place.queryName), value.text);
            // Nothing of the value became a query item of its own.
            for (const auto& [name, itemValue] : received.queryItems)
                EXPECT_NE(name, "_count") << itemValue;
        }
    }
}

TEST_F(RequestEncodingTest, ListSeparatorsStayAndMultiWordNamesWork) {
    const FHIRServiceManager hapi(FHIRServiceType::HAPI);
    answerAccepted("GET", "/fhir/Practitioner");
    ASSERT_NO_THROW(send(
        hapi.request(Endpoints::practitionerList({"Mary Ann", std::vector<std::string>{"female", "a,b"},
                                                  std::vector<std::string>{}, std::nullopt, std::nullopt}))));
    const auto received = server.requests().back();
    // The "," between codes separates alternatives; one inside a code is the code's own.
    EXPECT_EQ(received.query, "given:contains=Mary%20Ann&gender=female,a%2Cb&communication=");
    EXPECT_EQ(received.queryValue("given:contains"), "Mary Ann");
    EXPECT_EQ(received.queryValue("communication"), "");
}
