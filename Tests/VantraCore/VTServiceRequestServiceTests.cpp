// The service-request service end to end against a local HAPI-style server.

#include "ServiceTestSupport.h"

#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"
#include "VantraCore/NetworkServices/Helpers/VTRequestError.h"
#include "VantraCore/NetworkServices/Services/ServiceRequest/VTServiceRequestService.h"

using namespace VantraCore;
using namespace ServiceTestSupport;

namespace {

// The service under test uses the HAPI manager; the tests build their own instances where another
// manager is needed.
class ServiceRequestServiceTest : public ServiceTest {
protected:
    VTServiceRequestService service{network, hapi};
};

} // namespace

TEST_F(ServiceRequestServiceTest, ThePatientsRequestsInEntryOrderWhateverTheirStatus) {
    // A copy of the fixture with its own id and a different status, so the test can tell the two
    // requests apart and see that neither status is filtered out.
    json completed = withId(fixture("serviceRequest.json"), "sr-2002");
    completed["status"] = "completed";
    // The patient sits between the two requests: it has to be skipped without disturbing their
    // order, so three entries give two results.
    answer("GET", "/fhir/ServiceRequest",
           searchset({fixture("serviceRequest.json"), fixture("patient.json"), completed}));

    const auto requests = onWorker([&] { return service.fetchServiceRequestList("pat-1001"); });
    ASSERT_TRUE(requests);
    ASSERT_EQ(requests->size(), 2u);
    EXPECT_EQ(requests->at(0)->status.get(), "on-hold");
    EXPECT_EQ(requests->at(1)->status.get(), "completed");
    EXPECT_EQ(server.requests().at(0).query, "patient=pat-1001");

    // No matches give a present, empty list; nullopt is kept for an answer of another type.
    answer("GET", "/fhir/ServiceRequest", searchset({}));
    const auto none = onWorker([&] { return service.fetchServiceRequestList("pat-1001"); });
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(ServiceRequestServiceTest, FaultsOtherServersAndAMissingPatient) {
    expectServerFaultsThrown("GET", "/fhir/ServiceRequest", Reading::converted,
                             [&] { service.fetchServiceRequestList("pat-1001"); });
    // Neither the EHR's nor the backend's manager offers this search, so both have to fail without
    // a request.
    for (const auto& manager : {epic, backend}) {
        VTServiceRequestService elsewhere{network, manager};
        expectFailsBeforeAnyServer([&] { elsewhere.fetchServiceRequestList("pat-1001"); });
    }
    // A search without a patient would ask for everybody's requests: refused before sending.
    const std::size_t before = server.requestCount();
    EXPECT_TRUE(thrownBy<VTRequestError>([&] { service.fetchServiceRequestList(""); }));
    // Compared with the earlier count because the fault checks above may already have sent
    // requests.
    EXPECT_EQ(server.requestCount(), before);

    // The answer is a good searchset, and only its type is changed on the way back, which has to
    // give nullopt and no exception.
    VTServiceRequestService retyped{network, std::make_shared<RetypingServiceManager>(hapi)};
    answer("GET", "/fhir/ServiceRequest", searchset({fixture("serviceRequest.json")}));
    EXPECT_EQ(onWorker([&] { return retyped.fetchServiceRequestList("pat-1001"); }), std::nullopt);
}
