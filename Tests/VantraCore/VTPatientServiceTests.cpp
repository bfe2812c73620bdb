// The patient and binary services end to end against a local server standing in for the HAPI
// server and the EHR.

#include "ServiceTestSupport.h"

#include "FHIR/R4/Binary.h"
#include "VantraCore/NetworkServices/Services/Binary/BinaryService.h"
#include "VantraCore/NetworkServices/Services/Patient/VTPatientService.h"

using namespace VantraCore;
using namespace ServiceTestSupport;

namespace {

// The two services share one network object and differ just in the service manager, so any
// difference in their results comes from the manager. The fixture is rebuilt for each test, and
// with it both services.
class PatientServiceTest : public ServiceTest {
protected:
    VTPatientService service{network, hapi};
    VTPatientService ehrService{network, epic};
};

// Reduces a list to its ids in order. value() throws on a missing list, so an absent answer fails
// the test instead of passing for an empty one.
std::vector<std::string> ids(const std::optional<std::vector<VTPatientModel>>& patients) {
    std::vector<std::string> result;
    for (const auto& patient : patients.value())
        result.push_back(patient.id);
    return result;
}

} // namespace

TEST_F(PatientServiceTest, ListAndDetailsFromEitherServer) {
    // Three entries go in and two ids are expected out: the practitioner in the same searchset has
    // to be left out, and the two patients keep their entry order.
    answer("GET", "/fhir/Patient/",
           searchset({fixture("patient.json"), withId(fixture("patient.json"), "pat-1002"),
                      fixture("practitioner.json")}));
    answer("GET", "/fhir/Patient/pat-1001", fixture("patient.json"));
    answer("GET", "/ehr/api/FHIR/R4/Patient/pat-1001", fixture("patient.json"));

    EXPECT_EQ(ids(onWorker([&] { return service.fetchPatientList(); })),
              (std::vector<std::string>{"pat-1001", "pat-1002"}));
    // Both paths serve the same patient body, so the two different full names below can come only
    // from how each side reads it.
    const auto fromHAPI = onWorker([&] { return service.fetchPatientDetails("pat-1001"); });
    const auto fromEHR = onWorker([&] { return ehrService.fetchPatientDetails("pat-1001"); });
    ASSERT_TRUE(fromHAPI && fromEHR);
    // Each server's own name convention: the first given name, or the official name's text.
    EXPECT_EQ(fromHAPI->fullName, "emily");
    EXPECT_EQ(fromEHR->fullName, "Ms Emily Ann Carter");

    // An empty searchset has to give a present but empty list. That is a different result from
    // nullopt, which the next test expects when the answer has another type.
    answer("GET", "/fhir/Patient/", searchset({}));
    const auto none = onWorker([&] { return service.fetchPatientList(); });
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(PatientServiceTest, FaultsOtherTypesAndTheEHRsMissingList) {
    expectServerFaultsThrown("GET", "/fhir/Patient/", Reading::converted,
                             [&] { service.fetchPatientList(); });
    expectServerFaultsThrown("GET", "/fhir/Patient/pat-1001", Reading::converted,
                             [&] { service.fetchPatientDetails("pat-1001"); });
    // The service built on the EHR's manager has no patient list to ask for, so the call has to
    // fail with no request sent.
    expectFailsBeforeAnyServer([&] { ehrService.fetchPatientList(); });

    // The server's answers are good here; only the type that the wrapped manager hands back
    // differs. Both calls have to turn that into nullopt, not into an exception.
    VTPatientService retyped{network, std::make_shared<RetypingServiceManager>(hapi)};
    answer("GET", "/fhir/Patient/", searchset({fixture("patient.json")}));
    answer("GET", "/fhir/Patient/pat-1001", fixture("patient.json"));
    EXPECT_EQ(onWorker([&] { return retyped.fetchPatientList(); }), std::nullopt);
    EXPECT_EQ(onWorker([&] { return retyped.fetchPatientDetails("pat-1001"); }), std::nullopt);
}

TEST_F(PatientServiceTest, BinaryIsReadFromTheEHRAsAnR4Binary) {
    BinaryService binaries{network, epic};
    const json binary = {{"resourceType", "Binary"},
                         {"id", "bin-7"},
                         {"contentType", "application/pdf"},
                         {"securityContext", {{"reference", "DocumentReference/doc-7"}}},
                         {"data", "JVBERi0xLjQKJcfsj6IK"}};
    answer("GET", "/ehr/api/FHIR/R4/Binary/bin-7", binary);

    const auto read = onWorker([&] { return binaries.fetchBinaryData("bin-7"); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->contentType.value, "application/pdf");
    EXPECT_EQ(read->data.value, "JVBERi0xLjQKJcfsj6IK"); // handed on as the server sent it
    ASSERT_TRUE(read->securityContext);
    EXPECT_EQ(read->securityContext->reference.value, "DocumentReference/doc-7");

    // The faults are checked with the direct reading here, where the patient calls above use the
    // converted one.
    expectServerFaultsThrown("GET", "/ehr/api/FHIR/R4/Binary/bin-7", Reading::direct,
                             [&] { binaries.fetchBinaryData("bin-7"); });
    // The reverse of the patient list: the binary read works with the EHR's manager and has to
    // fail before sending with the HAPI one.
    BinaryService hapiBinaries{network, hapi};
    expectFailsBeforeAnyServer([&] { hapiBinaries.fetchBinaryData("bin-7"); });
}
