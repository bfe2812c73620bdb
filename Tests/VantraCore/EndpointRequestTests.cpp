// Every operation of the catalogue through each service manager, sent to a local server: the
// method, path, query, headers and body the server received, or the empty request where the
// chosen server does not serve the operation (it fails locally and reaches no server).

#include "AppTestSupport/NetworkTestSupport.h"

#include "Foundation/Data.h"
#include "HTTPClient/Error.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Models/Appointment/VTAppointmentSlotModel.h"
#include "VantraCore/NetworkServices/Helpers/EmptyRequest.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"
#include "VantraCore/NetworkServices/Helpers/EpicEndpoint.h"
#include "VantraCore/NetworkServices/Helpers/VTGoogleMapsEndpoint.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <tuple>

using namespace VantraCore;
using namespace NetworkTestSupport;
using nlohmann::json;

namespace {

// Header values are compared as whole strings, so the charset parameter counts too.
const char* const form = "application/x-www-form-urlencoded; charset=utf-8";
const char* const fhirJSON = "application/fhir+json";
const char* const plainJSON = "application/json";

// What the server has to receive for one request. Method and path also tell expectSent which
// answer to set up beforehand.
struct Sent {
    std::string method;
    std::string path;
    std::string query;                          // raw, without "?"
    std::map<std::string, std::string> headers; // exactly these of Content-Type, Accept, Authorization
    std::string body;                           // compared as JSON when it parses, else as text
};

// One operation with the request expected from each of the three managers.
struct Row {
    Endpoints endpoint;
    std::optional<Sent> hapi, epic, vtws; // nothing: the empty request
};

// A booking whose slot still carries the appointment it was offered in. The request body starts
// from that resource: the notes replace its comment and the reason is added as serviceType.
VTBookAppointmentTransaction booking() {
    VTBookAppointmentTransaction record;
    record.slotData = VTAppointmentSlotModel::make();
    // The comment "old" is there to be replaced; a body that kept it would differ from bookBody.
    record.slotData->appointmentResource =
        json{{"resourceType", "Appointment"}, {"status", "proposed"}, {"comment", "old"}};
    record.reason = VTReasonForVisitModel("R1", "Back pain");
    record.appointmentNotes = "Bring results";
    return record;
}

// Builds the expectations in the order of the endpoint cases. The port is needed because the
// redirect address in the code exchange contains it.
std::vector<Row> rows(const std::string& port) {
    // Handed to the endpoint and expected back unchanged as the PUT body.
    const json cancelPayload = {{"resourceType", "Appointment"}, {"id", "123"}, {"status", "cancelled"}};
    // The fields are positional: start, end, location, practitioner, patient and appointment type.
    // Swapping two ids would still compile but send them under the wrong reference.
    VTFindSlotPayloadModel slots{"2024-01-01T09:00:00",
                                 "2024-01-02T09:00:00",
                                 "L1",
                                 "P7",
                                 "42",
                                 VTAppointmentTypeModel("95014", "Office visit")};
    // Plain ids become typed references here: L1 turns into Location/L1, P7 into Practitioner/P7
    // and 42 into Patient/42. The times go out as given, without a zone.
    const json slotBody = {
        {"resourceType", "Parameters"},
        {"parameter",
         {{{"name", "start"}, {"valueDateTime", "2024-01-01T09:00:00"}},
          {{"name", "end"}, {"valueDateTime", "2024-01-02T09:00:00"}},
          {{"name", "location-reference"}, {"valueReference", {{"reference", "Location/L1"}}}},
          {{"name", "practitioner-reference"}, {"valueReference", {{"reference", "Practitioner/P7"}}}},
          {{"name", "patient-reference"}, {"valueReference", {{"reference", "Patient/42"}}}},
          {{"name", "serviceType"},
           {"valueCodeableConcept", {{"coding", {{"code", "95014"}, {"display", "Office visit"}}}}}}}}};
    // The resource from booking() after the changes: the status is kept, "old" has given way to
    // the notes, and reason R1 appears as the service type.
    const json bookBody = {{"resourceType", "Appointment"},
                           {"status", "proposed"},
                           {"comment", "Bring results"},
                           {"serviceType", {{{"coding", {{"code", "R1"}, {"display", "Back pain"}}}}}}};
    // Expects the form content type even though a GET has no body.
    const auto hapiGet = [](std::string path, std::string query = "") {
        return Sent{"GET", "/fhir/" + path, query, {{"Content-Type", form}, {"Accept", fhirJSON}}, ""};
    };
    // Accept is a parameter because it differs between operations: CareTeam asks for FHIR JSON,
    // the other reads for plain JSON.
    const auto epicGet = [](std::string path, std::string query, const char* accept) {
        return Sent{"GET", "/ehr/" + path, query, {{"Content-Type", form}, {"Accept", accept}}, ""};
    };
    // The body is form text, which does not parse as JSON and is therefore compared literally. The
    // order of its parameters matters; the two bodies below list them alphabetically.
    const auto epicPost = [](std::string path, std::string body) {
        return Sent{"POST", "/ehr/" + path, "", {{"Content-Type", form}, {"Accept", plainJSON}}, body};
    };
    // Takes the headers from the row, since location reads set only Accept and appointment reads
    // only Content-Type.
    const auto vtwsGet = [](std::string path, std::string query, std::map<std::string, std::string> headers) {
        return Sent{"GET", "/" + path, query, headers, ""};
    };
    // The body is compared as parsed JSON, so the order of keys in the dump does not matter.
    const auto vtwsPost = [](std::string path, json body) {
        return Sent{"POST", "/" + path, "", {{"Content-Type", plainJSON}, {"Accept", fhirJSON}}, body.dump()};
    };

    // Rows must stand in the order of the endpoint cases, and a new case needs its row at the same
    // position. The same argument can map differently per server: patient 42 is "participant" in
    // HAPI's care team query and "patient" in EPIC's. Lists are joined with commas, and unset or
    // empty filters leave no trace in the query. Values are percent-encoded, so the location
    // search near 1.5, 2.5 within 10 becomes near=1.5%7C2.5%7C10.0%7Cmi, with the distance written
    // as a decimal.
    return {
        {Endpoints::patientDetails("42"),
         hapiGet("Patient/42"),
         epicGet("api/FHIR/R4/Patient/42", "", plainJSON),
         {}},
        {Endpoints::careTeamList("42"),
         hapiGet("CareTeam", "participant=42&_include=*"),
         epicGet("api/FHIR/R4/CareTeam", "patient=42", fhirJSON),
         {}},
        {Endpoints::practitioner("P7"), hapiGet("Practitioner/P7"), {}, {}},
        {Endpoints::practitionerList({"Ann Lee", std::vector<std::string>{"male", "female"},
                                      std::vector<std::string>{"en"}, "true", "394814009"}),
         hapiGet("Practitioner", "given:contains=Ann%20Lee&gender=male,female&communication=en"),
         {},
         {}},
        {Endpoints::practitionerRole("P7", "true"),
         hapiGet("PractitionerRole", "practitioner=P7&newpatients=true"),
         {},
         {}},
        {Endpoints::specializedPractitionerList(
             VTPractitionerListPayload{std::nullopt, std::vector<std::string>{}, std::vector<std::string>{},
                                       std::nullopt, "394814009"}),
         hapiGet("PractitionerRole", "specialty=394814009&_include=PractitionerRole:practitioner"),
         {},
         {}},
        {Endpoints::symptomList("cough"), {}, epicGet("api/symptomList", "searchText=cough", plainJSON), {}},
        {Endpoints::locationDetails("L1"), {}, {}, vtwsGet("fhir/locations/L1", "", {{"Accept", fhirJSON}})},
        {Endpoints::serviceRequest("42"), hapiGet("ServiceRequest", "patient=42"), {}, {}},
        {Endpoints::binaryDetails("B1"), {}, epicGet("api/FHIR/R4/Binary/B1", "", plainJSON), {}},
        {Endpoints::cancelAppointment("123", cancelPayload),
         Sent{"PUT",
              "/fhir/Appointment/123",
              "",
              {{"Content-Type", plainJSON}, {"Accept", fhirJSON}},
              cancelPayload.dump()},
         {},
         {}},
        {Endpoints::token("signed.jwt", "dyn-1"),
         {},
         epicPost("oauth2/token", "assertion=signed.jwt&client_id=dyn-1&grant_type=urn%3Aietf%3Aparams%"
                                  "3Aoauth%3Agrant-type%3Ajwt-bearer"),
         {}},
        {Endpoints::exchangeAccessToken("code-1", "verifier-1"),
         {},
         epicPost("oauth2/token", std::string("client_id=") + settingEpicClientId +
                                      "&code=code-1&code_verifier=verifier-1&grant_type=authorization_code"
                                      "&redirect_uri=http%3A//127.0.0.1%3A" +
                                      port),
         {}},
        {Endpoints::registration("cid", "modulus-n", "Bearer", "tok-1"),
         {},
         Sent{"POST",
              "/ehr/oauth2/register",
              "",
              {{"Content-Type", plainJSON}, {"Accept", plainJSON}, {"Authorization", "Bearer tok-1"}},
              json{{"software_id", "cid"},
                   {"jwks", {{"keys", {{{"e", "AQAB"}, {"kty", "RSA"}, {"n", "modulus-n"}}}}}}}
                  .dump()},
         {}},
        {Endpoints::appointmentList({"7", 3, "ge", "2024-01-01T10:00:00"}),
         {},
         {},
         vtwsGet("fhir/appointments",
                 "actor:Patient=7&_count=3&date=ge2024-01-01T10%3A00%3A00&_sort=-date&status:not=cancelled"
                 "&_include=Appointment:practitioner",
                 {{"Content-Type", form}})},
        {Endpoints::findAppointmentSlots(slots), {}, {}, vtwsPost("fhir/appointments/$find", slotBody)},
        {Endpoints::bookAppointment(booking()), {}, {}, vtwsPost("fhir/appointments", bookBody)},
        {Endpoints::appointmentDetails("A1"),
         {},
         {},
         vtwsGet("fhir/appointments/A1", "", {{"Content-Type", form}})},
        {Endpoints::locationList(
             VTLocationListPayload{"clinic", std::vector<std::string>{"a", "b"}, "1.5", "2.5", 10}),
         {},
         {},
         vtwsGet("fhir/locations", "name:contains=clinic&type=a,b&near=1.5%7C2.5%7C10.0%7Cmi",
                 {{"Accept", fhirJSON}})},
        {Endpoints::patientList(), hapiGet("Patient/"), {}, {}},
        {Endpoints::vtwsToken(),
         {},
         {},
         Sent{"POST",
              "/token",
              std::string("grant_type=client_credentials&tenant_id=") + settingTenantId,
              {{"Authorization",
                "Basic " + Foundation::Data(std::string(settingClientUserName) + ":" + settingClientPassword)
                               .base64EncodedString()},
               {"Content-Type", form}},
              ""}},
    };
}

// Adds the two possible outcomes of a row to the network fixture. Both compare the server's
// request count before and after sending, which shows whether anything reached it.
class EndpointRequestTest : public NetworkTest {
protected:
    // Sends the request and compares what arrived. A failed ASSERT leaves only this helper, so the
    // calling loop still goes on to the next manager.
    void expectSent(const Foundation::URLRequest& request, const Sent& expected) {
        // Has to come before sending, so that the server has an answer ready for this method and
        // path.
        answerAccepted(expected.method, expected.path);
        const std::size_t before = server.requestCount();
        ASSERT_NO_THROW(send(request));
        // Exactly one request may arrive. The check also guarantees that back() below refers to
        // the one just sent.
        ASSERT_EQ(server.requestCount(), before + 1);
        const auto received = server.requests().back();
        EXPECT_EQ(received.method, expected.method);
        EXPECT_EQ(received.path, expected.path);
        EXPECT_EQ(received.query, expected.query);
        for (const char* name : {"Content-Type", "Accept", "Authorization"}) {
            // A header missing from the expectation must be missing from the request too: both
            // sides are then empty optionals, so an additional header fails the row.
            auto wanted = expected.headers.find(name);
            auto got = received.header(name);
            if (got == "*/*" && std::string_view(name) == "Accept")
                got = std::nullopt; // the transport's own default when the request sets none
            EXPECT_EQ(got, wanted == expected.headers.end() ? std::nullopt
                                                            : std::optional<std::string>(wanted->second))
                << name;
        }
        // With exceptions turned off, text that is not JSON gives a discarded value instead of
        // throwing, and the comparison falls back to plain text. When the received body does
        // parse, the expected one has to be valid JSON as well, or its parse throws and fails the
        // test.
        const json body = json::parse(received.body, nullptr, false);
        if (!body.is_discarded() && !received.body.empty())
            EXPECT_EQ(body, json::parse(expected.body));
        else
            EXPECT_EQ(received.body, expected.body);
    }

    // For operations the manager's server does not offer: the request equals the shared empty one,
    // sending it throws, and the server's count stays the same.
    void expectEmpty(const Foundation::URLRequest& request) {
        EXPECT_EQ(request, emptyRequest());
        const std::size_t before = server.requestCount();
        EXPECT_THROW(send(request), HTTPClient::Error);
        EXPECT_EQ(server.requestCount(), before);
    }
};

} // namespace

TEST_F(EndpointRequestTest, EveryCaseThroughEachServiceManager) {
    const auto hapi = std::make_shared<FHIRServiceManager>(FHIRServiceType::HAPI);
    const auto epic = std::make_shared<FHIRServiceManager>(FHIRServiceType::EPIC);
    const auto vtws = std::make_shared<VTWSServiceManager>();
    // The port is known only once the server runs, so the table is built inside the test.
    const auto table = rows(std::to_string(server.port()));
    // Fails when an endpoint case is added without a row, before the loop could pass over it.
    ASSERT_EQ(table.size(), static_cast<std::size_t>(Endpoints::caseCount));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& row = table[i];
        // Ties a row's position to the numeric value of its case. Together with the count above
        // this proves that no case is missing or listed twice.
        ASSERT_EQ(static_cast<std::size_t>(row.endpoint.kind()), i) << "rows follow the case order";
        // Holds pointers to the managers and to the row's expectations, all of which outlive the
        // loop below. The label goes into the failure trace.
        const std::tuple<const char*, const ServiceManagerProtocol*, const std::optional<Sent>*> managers[] =
            {{"HAPI", hapi.get(), &row.hapi},
             {"EPIC", epic.get(), &row.epic},
             {"backend", vtws.get(), &row.vtws}};
        for (const auto& [name, manager, expected] : managers) {
            SCOPED_TRACE(rawValue(row.endpoint.kind()) + " via " + name);
            // Only builds the request; sending is left to the two helpers.
            const auto request = manager->request(row.endpoint);
            if (*expected)
                expectSent(request, **expected);
            else
                expectEmpty(request);
        }
    }
}

TEST_F(EndpointRequestTest, EHRAddressesAndPlacesCalls) {
    const std::string base = server.baseURL();
    EXPECT_EQ(url(EpicEndpoint::token), base + "/ehr/oauth2/token");
    EXPECT_EQ(url(EpicEndpoint::registration), base + "/ehr/oauth2/register");
    // rfind with position 0 tests for a prefix. The parameters after response_type are left open.
    EXPECT_EQ(url(EpicEndpoint::auth).rfind(base + "/ehr/oauth2/authorize?response_type=code&", 0), 0u);
    // path starts with a slash and leaves out the /ehr base that url includes, while the raw value
    // below has neither.
    EXPECT_EQ(path(EpicEndpoint::token), "/oauth2/token");
    EXPECT_EQ(fromRawValue<EpicEndpoint>("oauth2/token"), EpicEndpoint::token);
    // The authorize address contains this text, but it is not the raw value of a case, so the
    // lookup finds nothing.
    EXPECT_EQ(fromRawValue<EpicEndpoint>("oauth2/authorize"), std::nullopt);
    // The token request of the EHR goes to the same address as the assertion's audience.
    const auto token = FHIRServiceManager(FHIRServiceType::EPIC).request(Endpoints::token("a", "b"));
    EXPECT_EQ(token.url()->absoluteString(), url(EpicEndpoint::token));

    struct Case {
        VTGoogleMapsEndpoint endpoint;
        std::string path, query;
    };
    // The first row shows the encoding of free text: "Main St 5" is sent as Main%20St%205. In both
    // rows the key follows the search value.
    const Case cases[] = {
        {VTGoogleMapsEndpoint::placeAutoComplete("Main St 5"), "/maps/api/place/autocomplete/json",
         std::string("input=Main%20St%205&key=") + settingGoogleAPIKey},
        {VTGoogleMapsEndpoint::placeDetail("ChIJ-1"), "/maps/api/place/details/json",
         std::string("place_id=ChIJ-1&key=") + settingGoogleAPIKey},
    };
    for (const auto& c : cases) {
        // Set up for each path before sending, as the requests go to the local server and need an
        // answer there.
        answerAccepted("GET", c.path);
        // The endpoint gives its address as text, which must parse as a URL because the result is
        // dereferenced directly.
        ASSERT_NO_THROW(send(Foundation::URLRequest(*Foundation::URL::fromString(c.endpoint.url()))));
        EXPECT_EQ(server.requests().back().path, c.path);
        EXPECT_EQ(server.requests().back().query, c.query);
    }
}

TEST_F(EndpointRequestTest, ChangeOfEnvironmentMovesTheNextRequest) {
    // One manager serves both checks, which shows that the base address is looked up when a
    // request is built and not stored at construction.
    const FHIRServiceManager hapi(FHIRServiceType::HAPI);
    EXPECT_EQ(hapi.request(Endpoints::patientList()).url()->absoluteString(), server.url("/fhir/Patient/"));
    // After the switch the same call moves from /fhir/Patient/ to /stage/Patient/.
    setCurrentEnvironment(Environment::stage);
    EXPECT_EQ(hapi.request(Endpoints::patientList()).url()->absoluteString(), server.url("/stage/Patient/"));
}
