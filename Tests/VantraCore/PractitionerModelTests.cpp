/*
 * Checks the practitioner model in two stages: the mapping from FHIR resources, and the display
 * texts computed from the mapped fields. Fixtures are decoded from JSON, optionally changed, and
 * converted with toVTModel. A mapped practitioner starts without roles, so the display tests add
 * them by hand, and several texts change their source once a role is present. Mapped fields keep
 * the spelling of the resource, while capitals, separators and plurals are applied in the display
 * methods.
 */
#include "ModelTestSupport.h"

#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/Location/VTAddressModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"

#include "FHIR/R4/Practitioner.h"
#include "FHIR/R4/PractitionerRole.h"
#include "Foundation/Calendar.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using ModelTestSupport::EdgeCase;

namespace {

// HAPI is the default since the fixture maps alike for both services, which the first test
// confirms.
std::shared_ptr<VTPractitionerModel> map(const nlohmann::json& json,
                                         FHIRServiceType service = FHIRServiceType::HAPI) {
    return toVTModel(*ModelTestSupport::decode<FHIR::R4::Practitioner>(json), service);
}

// Builds a role from the fixture; change may edit the JSON before it is decoded. By default there
// is no change, and calling an empty std::function would throw, hence the test before the call.
std::shared_ptr<VTPractitionerRoleModel> role(const std::function<void(nlohmann::json&)>& change = nullptr) {
    auto json = ModelTestSupport::fixture("practitionerRole.json");
    if (change)
        change(json);
    return toVTModel(*ModelTestSupport::decode<FHIR::R4::PractitionerRole>(json), FHIRServiceType::HAPI);
}

// Read from the clock when the test runs, so the expected years of practice do not go out of date.
int currentYear() {
    return Foundation::Calendar::current().component(Foundation::Calendar::Component::year,
                                                     Foundation::Date::now());
}

} // namespace

TEST(PractitionerMapping, MapsThePractitioner) {
    const auto practitioner = map(ModelTestSupport::fixture("practitioner.json"));
    EXPECT_EQ(practitioner->id.get(), "pr-01");
    EXPECT_EQ(practitioner->name.get(), "Dr. Anna Berg");
    EXPECT_EQ(practitioner->gender.get(), "female");
    // The languages keep their mixed letter case here; practitionerLanguages() evens it out for
    // display.
    EXPECT_EQ(practitioner->communication.get(), (std::vector<std::string>{"english", "SPANISH"}));
    EXPECT_EQ(practitioner->qualification.get(), "Doctor of Medicine");
    EXPECT_EQ(practitioner->qualificationCode.get(), "MD");
    EXPECT_EQ(practitioner->profileImageURL.get(), "https://images.vantra.example/pr-01.jpg");
    // For this fixture the field holds a phone number, whatever its name suggests.
    EXPECT_EQ(practitioner->workMail.get(), "(617) 555-2000");
    // The last "practitioner-about" wins, whatever comes before the name; letter case counts.
    EXPECT_EQ(practitioner->about.get(), "Dr. Berg is a family medicine specialist.");
    EXPECT_EQ(practitioner->college.get(), "Harvard Medical School");
    EXPECT_EQ(practitioner->residency.get(), "Massachusetts General Hospital");
    EXPECT_EQ(practitioner->practiceStartYear.get(), 2005);
    EXPECT_TRUE(practitioner->practitionerRole.empty());
    const auto address = practitioner->address.get();
    // Ends the test when the address is missing, because the following lines dereference it.
    ASSERT_TRUE(address);
    EXPECT_EQ(address->line.get(), std::vector<std::string>{"41 Charles Street"});
    EXPECT_EQ(address->city.get(), "Boston");
    EXPECT_EQ(address->state.get(), "MA");
    EXPECT_EQ(address->postalCode.get(), "02114");
    EXPECT_EQ(address->country.get(), "USA");
    EXPECT_FALSE(address->use.get());
    EXPECT_FALSE(address->type.get());

    const auto epic = map(ModelTestSupport::fixture("practitioner.json"), FHIRServiceType::EPIC);
    // Compares the attributes of both results, so a difference between the services in a field not
    // listed above is found too.
    ModelTestSupport::expectEqualAttributes(*epic, *practitioner);
}

TEST(PractitionerMapping, EdgeCases) {
    const std::vector<EdgeCase<VTPractitionerModel>> cases = {
        {"only an id",
         [](auto& json) {
             // Replaces the whole resource, leaving nothing but what identifies it.
             json = {{"resourceType", "Practitioner"}, {"id", "pr-09"}};
         },
         [](const auto& p) {
             EXPECT_EQ(p.id.get(), "pr-09");
             // The name is prefix, space and family name. The space stays when both parts are
             // missing, and a family name alone gives " Berg".
             EXPECT_EQ(p.name.get(), " ");
             EXPECT_EQ(p.profileImageURL.get(), "");
             // The address object exists even when the resource has none; its fields are what is
             // empty. Code that uses it has to check the fields and not just the pointer.
             ASSERT_TRUE(p.address.get());
             EXPECT_FALSE(p.address->city.get());
             // With no communication in the resource there is no list at all. Languages that lack
             // a text give an empty list instead, as a later row shows.
             EXPECT_FALSE(p.communication.get());
             EXPECT_FALSE(p.practiceStartYear.get());
             EXPECT_FALSE(p.workMail.get());
         }},
        {"family name only",
         [](auto& json) {
             json["name"] = {{{"family", "Berg"}}};
         },
         [](const auto& p) { EXPECT_EQ(p.name.get(), " Berg"); }},
        {"prefix and family name",
         [](auto& json) {
             json["name"] = {{{"prefix", {"Dr."}}, {"family", "Berg"}}};
         },
         [](const auto& p) { EXPECT_EQ(p.name.get(), "Dr. Berg"); }},
        {"photo without url",
         [](auto& json) {
             json["photo"] = {{{"contentType", "image/png"}}};
         },
         [](const auto& p) { EXPECT_EQ(p.profileImageURL.get(), ""); }},
        {"languages without text",
         [](auto& json) {
             json["communication"] = {{{"coding", {{{"code", "en"}}}}}};
         },
         [](const auto& p) { EXPECT_EQ(p.communication.get(), std::vector<std::string>{}); }},
        {"practice start as a string",
         [](auto& json) {
             // The value has to arrive in the type that the mapping reads. A year sent as text is
             // dropped and not converted; the row after this one checks the reverse, an integer
             // where text is expected.
             json["extension"][3].erase("valueInteger");
             json["extension"][3]["valueString"] = "2005";
         },
         [](const auto& p) { EXPECT_FALSE(p.practiceStartYear.get()); }},
        {"residency as an integer",
         [](auto& json) {
             json["extension"][2].erase("valueString");
             json["extension"][2]["valueInteger"] = 1999;
         },
         [](const auto& p) { EXPECT_FALSE(p.residency.get()); }},
    };
    for (const auto& edge : cases) {
        SCOPED_TRACE(edge.name);
        // A fresh copy for each row, since the changes address extensions by index and would
        // otherwise build on one another.
        auto json = ModelTestSupport::fixture("practitioner.json");
        edge.change(json);
        edge.check(*map(json));
    }
}

TEST(PractitionerDisplay, WithoutRoles) {
    const auto practitioner = map(ModelTestSupport::fixture("practitioner.json"));
    EXPECT_EQ(practitioner->providerName(), "Dr. Anna Berg, MD");
    EXPECT_EQ(practitioner->practitionerName(), "Dr. Anna Berg, MD");
    // Without a role the speciality line falls back to the qualification.
    EXPECT_EQ(practitioner->providerSpeciality(), "Doctor of Medicine");
    // Two accessors for one status: this one is empty without a role, while practitionerStatus()
    // gives an empty text.
    EXPECT_FALSE(practitioner->providerStatus());
    EXPECT_EQ(practitioner->practitionerStatus(), "");
    EXPECT_EQ(practitioner->practitionerSpeciality(), "");
    EXPECT_EQ(practitioner->practitionerGroupAffiliations(), "");
    EXPECT_EQ(practitioner->practitionerHospitalAffiliations(), "");
    EXPECT_FALSE(practitioner->specialityCodes());
    EXPECT_TRUE(practitioner->locationIDs().empty());
    EXPECT_EQ(practitioner->imageURL(), "https://images.vantra.example/pr-01.jpg");
    EXPECT_EQ(practitioner->practitionerImageURL(), practitioner->imageURL());
    // Capitals are set by word, and words end at spaces. english,SPANISH has no space, so it
    // counts as one word and becomes English,spanish.
    EXPECT_EQ(practitioner->practitionerLanguages(), "English,spanish");
    EXPECT_EQ(practitioner->practitionerMedicalSchool(), "Harvard Medical School");
    EXPECT_EQ(practitioner->practitionerResidencyAddress(), "Massachusetts General Hospital");
    EXPECT_EQ(practitioner->practitionerLocation(), "");
    EXPECT_FALSE(practitioner->practitionerBackgroundImageURL().empty());

    // Has a qualification code but no name and no qualification text, to show what remains of the
    // separators.
    const auto bare = map({{"resourceType", "Practitioner"},
                           {"qualification", {{{"code", {{"coding", {{{"code", "NP"}}}}}}}}}});
    // The empty name is a single space, and the code follows after a comma and a space, which
    // together give " , NP".
    EXPECT_EQ(bare->providerName(), " , NP");
    EXPECT_FALSE(bare->providerSpeciality());
    EXPECT_EQ(bare->practitionerLanguages(), "");
    EXPECT_EQ(bare->practitionerMedicalSchool(), "");
    EXPECT_EQ(bare->practitionerPracticeInYears(), "");
}

TEST(PractitionerDisplay, FromTheRoles) {
    auto practitioner = map(ModelTestSupport::fixture("practitioner.json"));
    practitioner->practitionerRole.add(role());
    // The specialities are joined by commas without a space, then come a space, a line break and
    // the organization. As with the languages, sports follows a comma and therefore stays in lower
    // case.
    EXPECT_EQ(practitioner->providerSpeciality(), "Family Medicine,sports Medicine \nVantra Health");
    EXPECT_EQ(practitioner->practitionerSpeciality(), "Family Medicine,sports Medicine");
    EXPECT_EQ(practitioner->providerStatus(), "Not Accepting");
    EXPECT_EQ(practitioner->practitionerStatus(), "Not Accepting");
    EXPECT_EQ(practitioner->specialityCodes(),
              (std::vector<std::string>{"207Q00000X", "207RA0001X", "419772000"}));
    // The noun follows the number: 1 Place, but 4 Hospitals.
    EXPECT_EQ(practitioner->practitionerGroupAffiliations(), "1 Place");
    EXPECT_EQ(practitioner->practitionerHospitalAffiliations(), "4 Hospitals");
    EXPECT_EQ(practitioner->locationIDs(), (std::vector<std::string>{"loc-02", "loc-13"}));

    // A second role supplies the speciality line, the first one everything else.
    practitioner->practitionerRole.add(role([](auto& json) {
        // This role has an organization but no specialities and no extensions, so a value taken
        // from it can be told from one taken from the first role.
        json["organization"]["display"] = "north CLINIC";
        json["specialty"] = nlohmann::json::array();
        json["extension"] = nlohmann::json::array();
        json["location"] = {{{"reference", "Location/loc-02"}}};
    }));
    // Without specialities the organization stands alone and the line break is left out. north
    // CLINIC becomes North Clinic.
    EXPECT_EQ(practitioner->providerSpeciality(), "North Clinic");
    EXPECT_EQ(practitioner->providerStatus(), "Not Accepting");
    EXPECT_EQ(practitioner->practitionerHospitalAffiliations(), "4 Hospitals");
    // The locations of both roles are appended in order and duplicates stay, so loc-02 appears
    // twice. A caller that needs distinct IDs has to remove the repeats.
    EXPECT_EQ(practitioner->locationIDs(), (std::vector<std::string>{"loc-02", "loc-13", "loc-02"}));
}

TEST(PractitionerDisplay, EmptyRole) {
    auto practitioner = map(ModelTestSupport::fixture("practitioner.json"));
    practitioner->practitionerRole.add(role([](auto& json) {
        // Replaces the role by one with a speciality text, without codes, organization, locations
        // or extensions.
        json = {{"resourceType", "PractitionerRole"}, {"specialty", {{{"text", "Cardiology"}}}}};
    }));
    // The space and line break remain although no organization follows, unlike the case above
    // where the specialities are missing.
    EXPECT_EQ(practitioner->providerSpeciality(), "Cardiology \n");
    // A role without codes gives an empty list, whereas a practitioner without roles gives no list
    // at all.
    EXPECT_EQ(practitioner->specialityCodes(), std::vector<std::string>{});
    // Zero takes the singular form, so a plural starts above one.
    EXPECT_EQ(practitioner->practitionerGroupAffiliations(), "0 Place");
    EXPECT_EQ(practitioner->practitionerHospitalAffiliations(), "0 Hospital");
    EXPECT_FALSE(practitioner->providerStatus());
}

TEST(PractitionerDisplay, PracticeInYears) {
    auto practitioner = map(ModelTestSupport::fixture("practitioner.json"));
    const struct {
        std::optional<std::int64_t> startYear;
        // The result is a text, so an unknown start year can be shown as an empty one. A start two
        // years ahead gives -1 and not -2, so the value is not simply the difference of the two
        // year numbers.
        std::string years;
    } rows[] = {
        {currentYear() - 10, "10"}, {currentYear(), "0"}, {currentYear() + 2, "-1"}, {std::nullopt, ""}};
    for (const auto& row : rows) {
        // The same practitioner is reused with a new start year, so the years have to be worked
        // out at each call and not kept from an earlier one.
        practitioner->practiceStartYear = row.startYear;
        EXPECT_EQ(practitioner->practitionerPracticeInYears(), row.years);
    }
}
