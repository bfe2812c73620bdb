/*
 * Checks how a FHIR R4 PractitionerRole in JSON becomes a VTPractitionerRoleModel. The tests pass
 * the practitionerRole.json fixture, whole or altered, through the local map helper, which decodes
 * it and converts it for one service type, and then read the model's fields. Expected values
 * depend on the order of entries in the fixture, above all in its extension and telecom lists, so
 * reordering those changes the results. The edge cases form a table of named pairs, a change to
 * the JSON and a check on the model, run one after another by a single loop.
 */
#include "ModelTestSupport.h"

#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/CoreData/VTCodableConcept.h"
#include "VantraCore/Models/CoreData/VTCoding.h"
#include "VantraCore/Models/Location/VTHoursOfOperationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/PractitionerRole/VTAffiliationModel.h"
#include "VantraCore/Models/PractitionerRole/VTLocationReferenceModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"

#include "FHIR/R4/PractitionerRole.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using ModelTestSupport::EdgeCase;

namespace {

// Decoding comes first, so JSON edits have to be made before this call. HAPI is only the default;
// the comparison of sources passes both service types explicitly.
std::shared_ptr<VTPractitionerRoleModel> map(const nlohmann::json& json,
                                             FHIRServiceType service = FHIRServiceType::HAPI) {
    return toVTModel(*ModelTestSupport::decode<FHIR::R4::PractitionerRole>(json), service);
}

} // namespace

TEST(PractitionerRoleMapping, MapsTheRole) {
    const auto role = map(ModelTestSupport::fixture("practitionerRole.json"));
    EXPECT_EQ(role->practitionerID.get(), "pr-01"); // the id of the versioned reference
    EXPECT_EQ(role->organization.get(), "vantra HEALTH");
    EXPECT_EQ(role->phoneNumber.get(), "(617) 555-0102"); // the fax that comes first is no phone
    EXPECT_EQ(role->appointmentStatus.get(), "not ACCEPTING");
    // Mapping fills in the practitioner's id alone; the link to a practitioner model stays unset.
    EXPECT_FALSE(role->practitioner);

    const auto specialities = role->specialities.get();
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(specialities.size(), 3u);
    EXPECT_EQ(specialities[0]->text.get(), "Family Medicine");
    ASSERT_EQ(specialities[0]->codings.count(), 1u);
    const auto coding = specialities[0]->codings.get()[0];
    EXPECT_EQ(coding->code.get(), "207Q00000X");
    EXPECT_EQ(coding->display.get(), "Family Medicine");
    EXPECT_EQ(coding->system.get(), "http://nucc.org/provider-taxonomy");
    // A speciality with codings but no text keeps its text unset; none is made up from the
    // codings.
    EXPECT_FALSE(specialities[1]->text.get());
    EXPECT_EQ(specialities[1]->codings.count(), 2u);
    EXPECT_EQ(specialities[2]->text.get(), "Sports medicine");
    // The reverse case: text alone still gives a speciality, with an empty list of codings.
    EXPECT_TRUE(specialities[2]->codings.empty());

    // The status extension is no affiliation; the string-valued one adds nothing; two hospital
    // extensions of two codings each give four, the repeated coding included.
    const auto groups = role->groupAffiliations.get();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->code.get(), "grp-vmg");
    EXPECT_EQ(groups[0]->display.get(), "Vantra Medical Group");
    EXPECT_EQ(groups[0]->system.get(), "urn:vantra:group");
    EXPECT_EQ(role->hospitalAffiliations.count(), 4u);

    const auto locations = role->locations.get();
    // Incomplete locations are kept in their places: the second lacks a display and the third a
    // reference, yet all three are counted.
    ASSERT_EQ(locations.size(), 3u);
    EXPECT_EQ(locations[0]->reference.get(), "Location/loc-02");
    EXPECT_EQ(locations[0]->display.get(), "Beacon Hill Family Medicine");
    EXPECT_FALSE(locations[1]->display.get());
    EXPECT_FALSE(locations[2]->reference.get());

    const auto times = role->availableTime.get();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0]->daysOfWeek.get(), (std::vector<std::string>{"mon", "wed", "fri"}));
    EXPECT_EQ(times[0]->openingTime.get(), "08:30:00");
    EXPECT_EQ(times[0]->closingTime.get(), "16:30:00");
    EXPECT_EQ(times[0]->allDay.get(), false);
    EXPECT_EQ(times[1]->allDay.get(), true);
    // Missing days stay unset, which differs from an empty list.
    EXPECT_FALSE(times[1]->daysOfWeek.get());
}

TEST(PractitionerRoleMapping, GivesEqualModelsForBothSources) {
    const auto json = ModelTestSupport::fixture("practitionerRole.json");
    const auto epic = map(json, FHIRServiceType::EPIC), hapi = map(json, FHIRServiceType::HAPI);
    ModelTestSupport::expectEqualAttributes(*epic, *hapi);
    // Hospital affiliations are compared by number only, not by content.
    EXPECT_EQ(epic->hospitalAffiliations.count(), hapi->hospitalAffiliations.count());
}

TEST(PractitionerRoleMapping, EdgeCases) {
    // Builds a change that replaces the whole document, so none of the fixture's other fields
    // remain. The inner lambda keeps only the pointer and runs later, in the loop; that works
    // because the arguments are string literals, which live as long as the program.
    auto onlyPractitioner = [](const char* reference) {
        return [reference](nlohmann::json& json) {
            json = {{"resourceType", "PractitionerRole"}, {"practitioner", {{"reference", reference}}}};
        };
    };
    const std::vector<EdgeCase<VTPractitionerRoleModel>> cases = {
        {"nothing but a practitioner", onlyPractitioner("Practitioner/123"),
         [](const auto& r) {
             // The id is what follows the type: "Practitioner/123" gives "123". Absent single
             // values come out unset, absent lists come out empty.
             EXPECT_EQ(r.practitionerID.get(), "123");
             EXPECT_FALSE(r.appointmentStatus.get());
             EXPECT_FALSE(r.organization.get());
             EXPECT_FALSE(r.phoneNumber.get());
             EXPECT_TRUE(r.specialities.empty());
             EXPECT_TRUE(r.locations.empty());
             EXPECT_TRUE(r.availableTime.empty());
             EXPECT_TRUE(r.groupAffiliations.empty());
         }},
        {"bare id passes", onlyPractitioner("123"),
         [](const auto& r) { EXPECT_EQ(r.practitionerID.get(), "123"); }},
        {"absolute reference", onlyPractitioner("https://127.0.0.3:9443/fhir/Practitioner/pr-02"),
         [](const auto& r) { EXPECT_EQ(r.practitionerID.get(), "pr-02"); }},
        {"reference to another type", onlyPractitioner("Organization/org-vantra"),
         [](const auto& r) { EXPECT_FALSE(r.practitionerID.get()); }},
        {"reference without id", onlyPractitioner("Practitioner/"),
         [](const auto& r) { EXPECT_FALSE(r.practitionerID.get()); }},
        {"no practitioner", [](auto& json) { json.erase("practitioner"); },
         [](const auto& r) { EXPECT_FALSE(r.practitionerID.get()); }},
        {"status from the second extension is not read",
         [](auto& json) { std::swap(json["extension"][0], json["extension"][1]); },
         [](const auto& r) {
             // The status is read by position, from the first extension only, while affiliations
             // are found wherever they stand. After the swap the status text sits second and is
             // ignored, but the group is still counted.
             EXPECT_FALSE(r.appointmentStatus.get());
             EXPECT_EQ(r.groupAffiliations.count(), 1u);
         }},
        {"first extension an affiliation with a text",
         [](auto& json) {
             // Removing the status moves the affiliation from index 1 to index 0, so the next line
             // edits that affiliation.
             json["extension"].erase(0);
             json["extension"][0]["valueCodeableConcept"]["text"] = "Group practice";
         },
         [](const auto& r) {
             // One extension feeds both fields here: its text becomes the status and it still
             // counts as a group affiliation.
             EXPECT_EQ(r.appointmentStatus.get(), "Group practice");
             EXPECT_EQ(r.groupAffiliations.count(), 1u);
         }},
        {"organization without display", [](auto& json) { json["organization"].erase("display"); },
         [](const auto& r) { EXPECT_FALSE(r.organization.get()); }},
        {"no phone among the contact points", [](auto& json) { json["telecom"].erase(1); },
         [](const auto& r) { EXPECT_FALSE(r.phoneNumber.get()); }},
    };
    for (const auto& edge : cases) {
        SCOPED_TRACE(edge.name);
        // Each case starts from a newly loaded fixture, so erasures and swaps never carry over
        // into the next one.
        auto json = ModelTestSupport::fixture("practitionerRole.json");
        edge.change(json);
        // The model lives only until the check returns, so a check must not keep a reference to
        // it.
        edge.check(*map(json));
    }
}
