/*
 * Feeds FHIR JSON to the model converter and checks the models that come out, for search bundles
 * as well as single resources. Fixtures or bundles built here are serialised to data and passed in
 * with a service type, which can change how the same resource is read. The tests cover joining
 * related resources within a bundle, picking one resource type out of a mixed one, and the
 * difference between an answer with nothing in it, which is an empty list, and one that cannot be
 * decoded, which throws.
 */
#include "ModelTestSupport.h"

#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Converter/VTModelConverter.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"
#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"

#include "FHIR/Error.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// One constant instance serves all tests; data and service type are passed in on every call.
const VTModelConverter converter;

// "entry" is created as an array from the start, so it stays an array even when no resources are
// given.
nlohmann::json searchset(std::vector<nlohmann::json> resources) {
    nlohmann::json bundle = {
        {"resourceType", "Bundle"}, {"type", "searchset"}, {"entry", nlohmann::json::array()}};
    // The double braces make each entry an object with the one member "resource"; with single
    // braces it would become an array of two values.
    for (auto& resource : resources)
        bundle["entry"].push_back({{"resource", std::move(resource)}});
    return bundle;
}

} // namespace

TEST(VTModelConverter, AppointmentListJoinsIncludedPractitioners) {
    // The join must come out the same for both service types.
    for (const auto service : {FHIRServiceType::HAPI, FHIRServiceType::EPIC}) {
        const auto appointments = converter.convertToVTAppointmentListModel(
            ModelTestSupport::data(ModelTestSupport::fixture("appointmentSearchset.json")), service);
        ASSERT_EQ(appointments.size(), 4u);
        EXPECT_EQ(appointments[0]->appointmentId.get(), "apt-1");
        ASSERT_TRUE(appointments[0]->practitioner);
        EXPECT_EQ(appointments[0]->practitioner->name.get(), " First"); // the earlier of two with id pr7
        EXPECT_FALSE(appointments[1]->practitioner);                    // pr9 is not included
        EXPECT_FALSE(appointments[2]->practitioner); // no practitioner id: not the one without an id
        // Comparing addresses shows that appointments with the same practitioner share one model
        // object and do not get a copy each.
        EXPECT_EQ(appointments[3]->practitioner.get(), appointments[0]->practitioner.get());
    }
}

TEST(VTModelConverter, PractitionersGetTheirFirstRole) {
    const auto practitioners = converter.convertToPractitionerWithRole(
        ModelTestSupport::data(ModelTestSupport::fixture("practitionerRoleSearchset.json")),
        FHIRServiceType::HAPI);
    // The list follows the practitioners, not the roles: one without any role stays in it and gets
    // an empty role list.
    ASSERT_EQ(practitioners.size(), 3u);
    EXPECT_EQ(practitioners[0]->id.get(), "pr9");
    EXPECT_TRUE(practitioners[0]->practitionerRole.empty());
    EXPECT_EQ(practitioners[1]->id.get(), "pr7");
    const auto roles = practitioners[1]->practitionerRole.get();
    // Only the first role found for a practitioner is attached.
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0]->organization.get(), "First role");
    // Neither the role without a practitioner nor the orphan attaches to the one without an id.
    EXPECT_FALSE(practitioners[2]->id.get());
    EXPECT_TRUE(practitioners[2]->practitionerRole.empty());
}

TEST(VTModelConverter, ListsKeepOnlyTheirResourceType) {
    // Eight resources: two patients, one each of the other five convertible or ignorable types
    // before them, and a second patient placed last so that a conversion stopping at the first
    // match would be noticed.
    const auto bundle = searchset({ModelTestSupport::fixture("patient.json"),
                                   {{"resourceType", "OperationOutcome"},
                                    {"issue", {{{"severity", "warning"}, {"code", "processing"}}}}},
                                   ModelTestSupport::fixture("location.json"),
                                   {{"resourceType", "CareTeam"}, {"id", "ct-1"}},
                                   ModelTestSupport::fixture("practitioner.json"),
                                   ModelTestSupport::fixture("practitionerRole.json"),
                                   ModelTestSupport::fixture("serviceRequest.json"),
                                   ModelTestSupport::fixture("patient.json")});
    const auto data = ModelTestSupport::data(bundle);
    const auto patients = converter.convertToVTPatientModelList(data, FHIRServiceType::EPIC);
    ASSERT_EQ(patients.size(), 2u);
    // The service type decides how the name is built: the same patient is "Ms Emily Ann Carter"
    // for EPIC and "emily" for HAPI.
    EXPECT_EQ(patients[0].fullName, "Ms Emily Ann Carter");
    EXPECT_EQ(converter.convertToVTPatientModelList(data, FHIRServiceType::HAPI)[0].fullName, "emily");
    EXPECT_EQ(converter.convertToVTCareTeamModelList(data, FHIRServiceType::EPIC).size(), 1u);
    EXPECT_EQ(converter.convertToVTLocationListModel(data, FHIRServiceType::HAPI).size(), 1u);
    EXPECT_EQ(converter.convertToVTPractitionerListModel(data, FHIRServiceType::HAPI).size(), 1u);
    EXPECT_EQ(converter.convertToVTPractitionerRoleModel(data, FHIRServiceType::HAPI).size(), 1u);
    EXPECT_EQ(converter.convertToVTServiceRequestListModel(data, FHIRServiceType::HAPI).size(), 1u);
    // The bundle holds no appointment, and that is an empty list, not a failure.
    EXPECT_TRUE(converter.convertToVTAppointmentListModel(data, FHIRServiceType::HAPI).empty());
}

TEST(VTModelConverter, BundlesWithoutEntriesGiveEmptyLists) {
    // Three ways of having nothing to convert: no "entry" member at all, an empty array, and an
    // entry that has a "fullUrl" but no resource.
    for (const auto& bundle :
         {nlohmann::json{{"resourceType", "Bundle"}, {"type", "searchset"}},
          nlohmann::json{
              {"resourceType", "Bundle"}, {"type", "searchset"}, {"entry", nlohmann::json::array()}},
          nlohmann::json{
              {"resourceType", "Bundle"}, {"type", "searchset"}, {"entry", {{{"fullUrl", "urn:x"}}}}}}) {
        const auto data = ModelTestSupport::data(bundle);
        EXPECT_TRUE(converter.convertToVTPatientModelList(data, FHIRServiceType::HAPI).empty());
        EXPECT_TRUE(converter.convertToVTAppointmentListModel(data, FHIRServiceType::HAPI).empty());
        // The conversion that joins roles to practitioners must cope with empty input too, not
        // just the plain lists.
        EXPECT_TRUE(converter.convertToPractitionerWithRole(data, FHIRServiceType::HAPI).empty());
        EXPECT_TRUE(converter.convertToVTCareTeamModelList(data, FHIRServiceType::HAPI).empty());
    }
}

TEST(VTModelConverter, SingleResources) {
    // These conversions take the bare resource without a bundle around it. The patient comes back
    // as a value, the other models through pointers.
    EXPECT_EQ(converter
                  .convertToVTPatientModel(ModelTestSupport::data(ModelTestSupport::fixture("patient.json")),
                                           FHIRServiceType::EPIC)
                  .id,
              "pat-1001");
    EXPECT_EQ(
        converter
            .convertToVTLocationModel(ModelTestSupport::data(ModelTestSupport::fixture("location.json")),
                                      FHIRServiceType::HAPI)
            ->id.get(),
        "loc-01");
    EXPECT_EQ(
        converter
            .convertToVTAppointmentModel(
                ModelTestSupport::data(ModelTestSupport::fixture("appointment.json")), FHIRServiceType::HAPI)
            ->appointmentSlots.count(),
        3u);
    EXPECT_EQ(
        converter
            .convertToVTPractitionerModel(
                ModelTestSupport::data(ModelTestSupport::fixture("practitioner.json")), FHIRServiceType::HAPI)
            ->id.get(),
        "pr-01");
}

TEST(VTModelConverter, BadDataFailsWithTheDecodingError) {
    // Stands for an error page sent in place of JSON; list and single conversions must both reject
    // it.
    const auto notJSON = Foundation::Data(std::string_view("<html>Bad gateway</html>"));
    EXPECT_THROW(converter.convertToVTAppointmentListModel(notJSON, FHIRServiceType::HAPI), FHIR::Error);
    EXPECT_THROW(converter.convertToVTPatientModel(notJSON, FHIRServiceType::EPIC), FHIR::Error);

    const auto location = ModelTestSupport::data(ModelTestSupport::fixture("location.json"));
    // The data is well formed but of the wrong kind. A location is not accepted as a patient, and
    // a lone location is not accepted where a bundle is needed, even when locations are what the
    // caller wants.
    EXPECT_THROW(converter.convertToVTPatientModel(location, FHIRServiceType::HAPI), FHIR::Error);
    EXPECT_THROW(converter.convertToVTLocationListModel(location, FHIRServiceType::HAPI), FHIR::Error);

    // One malformed entry fails the whole answer: nothing half-converted comes back.
    auto bundle = ModelTestSupport::fixture("appointmentSearchset.json");
    // Only the second entry is spoiled, by a number where FHIR has a date and time as text; the
    // others stay convertible, so skipping the bad one would return a shorter list and no
    // exception.
    bundle["entry"][1]["resource"]["start"] = 20260302;
    EXPECT_THROW(
        converter.convertToVTAppointmentListModel(ModelTestSupport::data(bundle), FHIRServiceType::HAPI),
        FHIR::Error);
}
