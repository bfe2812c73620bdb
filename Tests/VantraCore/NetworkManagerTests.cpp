// The shared network manager against a local server: validation, empty bodies and decoding
// surface as typed errors; requests that must not be sent are refused before sending; the
// logger's line holds no credentials or bodies; the interceptor slot and the extra CA.

#include "AppTestSupport/NetworkTestSupport.h"

#include "FHIR/Error.h"
#include "Foundation/Testing/LogCapture.h"
#include "HTTPClient/Error.h"
#include "HTTPClient/Request.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Manager/VTWSServices.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Appointment/VTAppointmentSlotModel.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"
#include "VantraCore/NetworkServices/Helpers/VTGoogleMapsEndpoint.h"
#include "VantraCore/NetworkServices/Helpers/VTRequestError.h"
#include "VantraCore/NetworkServices/Helpers/VantraNetworkLogger.h"

#include "TestSupport/TestCertificates.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace VantraCore;
using namespace NetworkTestSupport;
using TestSupport::TestResponse;

namespace {

// Fixture for the tests whose server is created with the base class's default scheme. Its two
// helpers build a GET request and turn an expected exception into a value that a test can inspect
// field by field.
class NetworkManagerTest : public NetworkTest {
protected:
    // The parsed URL is dereferenced at once, so path has to give a valid URL once the server has
    // put its address in front. Accept is set just when a value is passed, because the content
    // type test depends on a request that names what it accepts.
    Foundation::URLRequest get(const std::string& path, std::optional<std::string> accept = std::nullopt) {
        Foundation::URLRequest request(*Foundation::URL::fromString(server.url(path)));
        if (accept)
            request.setValue(*accept, "Accept");
        return request;
    }
    // Returning the error lets a test look at its kind, response code or coding path, which
    // EXPECT_THROW can't do. An exception of another type is not caught here, so it leaves the
    // helper and fails the test through GoogleTest.
    template <class Call> HTTPClient::Error thrown(Call call) {
        try {
            call();
        } catch (const HTTPClient::Error& error) {
            return error;
        }
        // ADD_FAILURE is used because FAIL returns from the function without a value and so
        // doesn't compile here. The failure is recorded, and the placeholder error below lets the
        // caller's remaining checks run.
        ADD_FAILURE() << "no HTTPClient::Error";
        return HTTPClient::Error::invalidURL("");
    }
};

class HTTPSNetworkManagerTest : public NetworkTest {
protected:
    // The scheme goes to the base constructor, so it is fixed before a test body registers answers
    // or asks for a URL.
    HTTPSNetworkManagerTest() : NetworkTest(TestSupport::TestServer::Scheme::https) {}
};

} // namespace

TEST_F(NetworkManagerTest, AnswersAndTheirTypedErrors) {
    using Kind = HTTPClient::Error::Kind;
    // The answers are registered before the first request. They differ in one aspect each: status,
    // an empty body with or without the 204 status, a fitting body, and a body whose code has the
    // wrong JSON type.
    server.answer("GET", "/missing", TestResponse::json(404, R"({"issue":[]})"));
    server.answer("GET", "/empty", TestResponse::text(200, "", "application/json"));
    server.answer("GET", "/nocontent", TestResponse::text(204, ""));
    server.answer("GET", "/json", TestResponse::json(200, R"({"code":"95014","display":"Office visit"})"));
    server.answer("GET", "/wrong", TestResponse::json(200, R"({"code":5,"display":"Office visit"})"));

    const auto notFound = thrown([&] { send(get("/missing")); });
    EXPECT_EQ(notFound.kind(), Kind::validationFailed);
    EXPECT_EQ(notFound.responseCode(), 404);

    // An answer typed other than the request accepts is refused.
    const auto wrongType = thrown([&] { send(get("/json", "application/fhir+json")); });
    EXPECT_EQ(wrongType.validationReason(), HTTPClient::Error::ValidationReason::unacceptableContentType);

    // A 204 may have no body, so empty data is a valid result. The same empty body under status
    // 200 is a serialization failure, with or without decoding, as the next two checks show.
    EXPECT_EQ(send(get("/nocontent")), Foundation::Data());
    EXPECT_EQ(thrown([&] { send(get("/empty")); }).kind(), Kind::serializationFailed);
    EXPECT_EQ(thrown([&] { sendDecoding<VTAppointmentTypeModel>(get("/empty")); }).kind(),
              Kind::serializationFailed);

    const auto decoded = sendDecoding<VTAppointmentTypeModel>(get("/json", "application/json"));
    EXPECT_EQ(decoded.display, "Office visit");
    const auto notFitting = thrown([&] { sendDecoding<VTAppointmentTypeModel>(get("/wrong")); });
    EXPECT_EQ(notFitting.kind(), Kind::serializationFailed);
    // The coding path names the field that did not fit: /wrong sends the number 5 for code, where
    // the model takes text, while display is valid.
    EXPECT_EQ(notFitting.codingPath(), "code");
}

// The managers check the patient ID while building the request, so the exception comes from
// request() and no send is involved. The cases cover both FHIR service types and the VTWS manager,
// since the endpoints are built by different managers.
TEST_F(NetworkManagerTest, PatientScopedRequestsWithoutPatientAreRefusedBeforeSending) {
    const FHIRServiceManager hapi(FHIRServiceType::HAPI);
    const FHIRServiceManager epic(FHIRServiceType::EPIC);
    const VTWSServiceManager vtws;
    // The fifth value is the one left empty. Everything else is filled in, so the refusal can't be
    // caused by another missing field.
    VTFindSlotPayloadModel slots{"s", "e", "L1", "P7", "", VTAppointmentTypeModel("95014", "Office visit")};
    // The table stores plain pointers to the managers above, which therefore have to outlive the
    // loop.
    const std::pair<const ServiceManagerProtocol*, Endpoints> refused[] = {
        {&hapi, Endpoints::patientDetails("")},
        {&hapi, Endpoints::careTeamList("")},
        {&hapi, Endpoints::serviceRequest("")},
        {&epic, Endpoints::patientDetails("")},
        {&epic, Endpoints::careTeamList("")},
        {&vtws, Endpoints::appointmentList({"", 5, "ge", "2024"})},
        {&vtws, Endpoints::findAppointmentSlots(slots)},
    };
    for (const auto& [manager, endpoint] : refused) {
        // The trace adds the endpoint kind to a failure message; without it the rows of the table
        // could not be told apart.
        SCOPED_TRACE(rawValue(endpoint.kind()));
        try {
            manager->request(endpoint);
            // Reached when request() returned normally. ADD_FAILURE does not leave the loop, so
            // the remaining rows are still checked.
            ADD_FAILURE() << "built";
        } catch (const VTRequestError& error) {
            EXPECT_EQ(error.kind(), VTRequestError::Kind::missingPatientID);
        }
    }
    // Confirms that building, and failing to build, a request caused no traffic at the server.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(NetworkManagerTest, BookingWithoutSlotOrItsAppointmentIsRefused) {
    const VTWSServiceManager vtws;
    VTBookAppointmentTransaction noSlot;
    noSlot.reason = VTReasonForVisitModel("R1", "Back pain");
    // Copied from noSlot after the reason was set, so both records have a valid reason and the
    // slot part alone decides the outcome.
    VTBookAppointmentTransaction slotWithoutAppointment = noSlot;
    // The slot now exists but its appointmentResource is not filled in. This has to be refused
    // with the same kind as a slot that is absent altogether.
    slotWithoutAppointment.slotData = VTAppointmentSlotModel::make();
    for (const auto& record : {noSlot, slotWithoutAppointment}) {
        try {
            vtws.request(Endpoints::bookAppointment(record));
            ADD_FAILURE() << "built";
        } catch (const VTRequestError& error) {
            EXPECT_EQ(error.kind(), VTRequestError::Kind::missingSlot);
        }
    }
}

// The body starts from the appointment stored in the slot. With no notes on the record the stored
// comment survives, and with no reason the service type is still written, with nulls.
TEST_F(NetworkManagerTest, BookingBodyKeepsStoredCommentWithoutNotesAndNullCodingWithoutReason) {
    VTBookAppointmentTransaction record;
    record.slotData = VTAppointmentSlotModel::make();
    record.slotData->appointmentResource =
        nlohmann::json{{"resourceType", "Appointment"}, {"comment", "kept"}};
    const auto body = VTWSServices::bookAppointmentSlotsParameters(record);
    EXPECT_EQ(body["comment"], "kept");
    // The comparison is exact: code and display must be present with the value null. Leaving the
    // keys out, or sending an empty list, would not compare equal.
    EXPECT_EQ(body["serviceType"], nlohmann::json::parse(R"([{"coding":{"code":null,"display":null}}])"));
}

// transform returns a std::any, and any_cast throws unless the held type matches exactly. These
// checks therefore pin the result type for an endpoint as well as its content, which callers rely
// on when they unpack it.
TEST_F(NetworkManagerTest, TransformsConvertTheirCasesAndPassDecodeErrorsOn) {
    const FHIRServiceManager hapi(FHIRServiceType::HAPI);
    const FHIRServiceManager epic(FHIRServiceType::EPIC);
    const VTWSServiceManager vtws;
    const Foundation::Data notJSON("not json");
    const Foundation::Data patient(R"({"resourceType":"Patient","id":"42"})");
    const Foundation::Data emptyBundle(R"({"resourceType":"Bundle","type":"searchset"})");

    EXPECT_EQ(std::any_cast<VTPatientModel>(hapi.transform(patient, Endpoints::patientDetails("42"))).id,
              "42");
    EXPECT_EQ(std::any_cast<VTPatientModel>(epic.transform(patient, Endpoints::patientDetails("42"))).id,
              "42");
    // A bundle with no entry list is a valid answer without appointments, so it gives an empty
    // vector and no error.
    EXPECT_TRUE(std::any_cast<std::vector<std::shared_ptr<VTAppointmentModel>>>(
                    vtws.transform(emptyBundle, Endpoints::appointmentList({"7", 1, "ge", ""})))
                    .empty());
    EXPECT_THROW(hapi.transform(notJSON, Endpoints::patientDetails("42")), FHIR::Error);
    // These bytes are valid JSON but a Patient where the endpoint expects a bundle. A resource of
    // the wrong type has to surface as FHIR::Error just like text that is not JSON.
    EXPECT_THROW(vtws.transform(patient, Endpoints::appointmentList({"7", 1, "ge", ""})), FHIR::Error);
    // Cases without a conversion give the empty text for any bytes.
    EXPECT_EQ(std::any_cast<std::string>(hapi.transform(notJSON, Endpoints::cancelAppointment("1", {}))), "");
    EXPECT_EQ(std::any_cast<std::string>(epic.transform(notJSON, Endpoints::binaryDetails("1"))), "");
    EXPECT_EQ(std::any_cast<std::string>(vtws.transform(notJSON, Endpoints::vtwsToken())), "");
}

TEST_F(NetworkManagerTest, LoggerPrintsMethodURLStatusAndDurationWithoutSecrets) {
    const VTWSServiceManager vtws;
    const FHIRServiceManager hapi(FHIRServiceType::HAPI);
    answerAccepted("POST", "/token");
    answerAccepted("GET", "/maps/api/place/autocomplete/json");
    answerAccepted("PUT", "/fhir/Appointment/9", 404);
    // The capture starts before the first request, so that the line of that request is among those
    // collected.
    Foundation::LogCapture capture;
    send(vtws.request(Endpoints::vtwsToken()));
    send(Foundation::URLRequest(
        *Foundation::URL::fromString(VTGoogleMapsEndpoint::placeAutoComplete("main").url())));
    // The 404 makes the send throw, but the request must still be logged, which is why three lines
    // are expected below. The body text serves as a marker to search for in the log.
    EXPECT_ANY_THROW(send(hapi.request(Endpoints::cancelAppointment("9", {{"comment", "body-secret"}}))));

    // The lines are written on the logger's queue once each request finished.
    for (int spin = 0; spin < 1000 && capture.messages().size() < 3; ++spin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto lines = capture.messages();
    // An assertion that ends the test, because the lines are indexed from 0 to 2 below. The wait
    // above gives up after 1000 sleeps of at least one millisecond, so fewer lines can arrive
    // here.
    ASSERT_EQ(lines.size(), 3u);
    // rfind with position 0 can match at the start only, so this is a prefix check. The duration
    // that follows the status differs from run to run and is left out of the comparison.
    EXPECT_EQ(
        lines[0].rfind(
            "\"POST " + server.url("/token?grant_type=client_credentials&tenant_id=<private> (200) "), 0),
        0u)
        << lines[0];
    EXPECT_EQ(
        lines[1].rfind(
            "\"GET " + server.url("/maps/api/place/autocomplete/json?input=main&key=<private> (200) "), 0),
        0u)
        << lines[1];
    EXPECT_EQ(lines[2].rfind("\"PUT " + server.url("/fhir/Appointment/9 (404) "), 0), 0u) << lines[2];
    for (const auto& line : lines) {
        // The opening quote is part of the prefixes above; this checks the closing one, and with
        // it that the line was not cut short.
        EXPECT_EQ(line.back(), '"');
        EXPECT_EQ(line.find(settingTenantId), std::string::npos);
        EXPECT_EQ(line.find(settingGoogleAPIKey), std::string::npos);
        // Basic is the scheme word of an Authorization header, so finding it would mean that
        // request headers had reached the log.
        EXPECT_EQ(line.find("Basic"), std::string::npos);
        EXPECT_EQ(line.find("body-secret"), std::string::npos);
    }
}

TEST(VantraNetworkLoggerTest, RedactsCredentialsAlwaysAndPatientIDsOutsideDebugBuilds) {
    // One input with two expected results. The build kind is passed to redactedURL as a flag, so a
    // single test binary covers both behaviours.
    struct Case {
        std::string url, debug, release;
    };
    // Patient IDs stay readable in the debug column, while credentials are replaced in both.
    // Replacement ends at the next & or #, so key=k1#f becomes key=<private>#f. Names match
    // whatever their letter case, as Refresh_Token shows, and Patient/ without an ID is left
    // unchanged.
    const Case cases[] = {
        {"https://h/fhir/Patient/42", "https://h/fhir/Patient/42", "https://h/fhir/Patient/<private>"},
        {"https://h/ehr/api/FHIR/R4/Patient/42?x=1", "https://h/ehr/api/FHIR/R4/Patient/42?x=1",
         "https://h/ehr/api/FHIR/R4/Patient/<private>?x=1"},
        {"https://h/fhir/Patient/", "https://h/fhir/Patient/", "https://h/fhir/Patient/"},
        {"https://h/fhir/CareTeam?participant=42&_include=*",
         "https://h/fhir/CareTeam?participant=42&_include=*",
         "https://h/fhir/CareTeam?participant=<private>&_include=*"},
        {"https://h/a?actor:Patient=7&_count=3", "https://h/a?actor:Patient=7&_count=3",
         "https://h/a?actor:Patient=<private>&_count=3"},
        {"https://h/a?subject=Patient%2F7", "https://h/a?subject=Patient%2F7",
         "https://h/a?subject=<private>"},
        {"https://h/token?grant_type=client_credentials&tenant_id=t1",
         "https://h/token?grant_type=client_credentials&tenant_id=<private>",
         "https://h/token?grant_type=client_credentials&tenant_id=<private>"},
        {"https://h/p?input=x&key=k1#f", "https://h/p?input=x&key=<private>#f",
         "https://h/p?input=x&key=<private>#f"},
        {"https://h/cb?access_token=a&Refresh_Token=r&client_secret=s&code=c&name=n",
         "https://h/"
         "cb?access_token=<private>&Refresh_Token=<private>&client_secret=<private>&code=<private>&name=n",
         "https://h/"
         "cb?access_token=<private>&Refresh_Token=<private>&client_secret=<private>&code=<private>&name=n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VantraNetworkLogger::redactedURL(c.url, true), c.debug);
        EXPECT_EQ(VantraNetworkLogger::redactedURL(c.url, false), c.release);
    }
}

TEST_F(NetworkManagerTest, InstalledInterceptorAdaptsEveryRequest) {
    // Derives from ClosingConnections and not from the bare interface, so its handling of
    // connections stays in force while the header is added.
    struct AddsHeader : ClosingConnections {
        void adapt(const Foundation::URLRequest& urlRequest, HTTPClient::Session& session,
                   std::function<void(HTTPClient::AdaptResult)> completion) override {
            // The incoming request is const, so the header goes on a copy. The base class then
            // receives that copy together with the completion, which must be passed on for the
            // request to continue.
            auto request = urlRequest;
            request.setValue("Bearer t", "Authorization");
            ClosingConnections::adapt(request, session, std::move(completion));
        }
    };
    answerAccepted("GET", "/fhir/Patient/");
    const FHIRServiceManager hapi(FHIRServiceType::HAPI);
    // A first send without the interceptor shows that the request has no Authorization header of
    // its own. Otherwise the last check could pass without the interceptor doing anything.
    send(hapi.request(Endpoints::patientList()));
    EXPECT_EQ(server.requests().back().header("Authorization"), std::nullopt);
    // The slot belongs to the shared manager and is filled after hapi was created. The second send
    // uses that same hapi object, so an interceptor also takes effect for service managers that
    // exist already.
    VTNetworkManager::shared()->setInterceptor(std::make_shared<AddsHeader>());
    send(hapi.request(Endpoints::patientList()));
    EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer t");
}

TEST_F(HTTPSNetworkManagerTest, TrustsTheCertificateAuthorityOfTheSettings) {
    answerAccepted("GET", "/fhir/Patient/");
    // Checks that the path from the settings reached the session configuration. The request below
    // then proves that the file is really used in the TLS handshake.
    EXPECT_EQ(
        VTNetworkManager::shared()->sessionManager()->configuration().additionalCertificateAuthorityFile,
        TestSupport::TestServer::certificateAuthorityFile());
    EXPECT_NO_THROW(send(FHIRServiceManager(FHIRServiceType::HAPI).request(Endpoints::patientList())));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(HTTPSNetworkManagerTest, TrustFollowsTheEnvironmentChosenWhileRunning) {
    // The test environment trusts another CA than the one that signed this server's certificate.
    const auto file = folder.path() / "Environments.json";
    auto environments = nlohmann::json::parse(std::ifstream(file));
    // stage begins as a copy of dev, so both environments reach the same server and differ in
    // their CA file alone. A different outcome can then come from trust and nothing else.
    environments["stage"] = environments["dev"];
    environments["stage"]["caFile"] =
        TestSupport::TestCertificates::flawed(TestSupport::TestCertificates::Flaw::selfSigned)
            .certificateFile.string();
    CoreTestSupport::writeFile(file, environments.dump());
    // Writing the file does not alter settings that were already loaded, so it is loaded again and
    // the result replaces the shared object.
    EnvironmentSettings::setShared(
        std::make_shared<const EnvironmentSettings>(EnvironmentSettings::load({file})));
    answerAccepted("GET", "/fhir/Patient/");
    const FHIRServiceManager hapi(FHIRServiceType::HAPI);
    // dev comes a second time to show that trust also returns. A session kept from the stage round
    // would make the third request fail, and one kept from the first round would let stage
    // succeed.
    for (const auto environment : {Environment::dev, Environment::stage, Environment::dev}) {
        SCOPED_TRACE(rawValue(environment));
        // The environment is switched before the request is built, so building and sending both
        // happen under the same one.
        setCurrentEnvironment(environment);
        const auto request = hapi.request(Endpoints::patientList());
        if (environment == Environment::dev) {
            EXPECT_NO_THROW(send(request));
            continue;
        }
        try {
            send(request);
            ADD_FAILURE() << "a server the environment does not trust was answered";
        } catch (const HTTPClient::Error& error) {
            // Ends the test if the error carries no URL error, since the next line dereferences
            // it.
            ASSERT_TRUE(error.urlError());
            EXPECT_EQ(error.urlError()->code(), Foundation::URLError::Code::serverCertificateHasUnknownRoot);
        }
    }
    // Two of the three rounds arrive, both under dev. The stage round ends in the TLS handshake,
    // before an HTTP request is sent.
    EXPECT_EQ(server.requestCount(), 2u);
}
