/*
 * Checks how a FHIR patient becomes a VTPatientModel, and how the result depends on the service
 * the patient came from. The tests decode JSON into a FHIR resource and convert it with toVTModel,
 * so decoding and mapping are exercised together. One fixture serves both services: the EHR
 * mapping selects the home address, the HAPI mapping the first one. The edge cases change a copy
 * of that fixture before decoding and run with the HAPI mapping.
 */
#include "ModelTestSupport.h"

#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"

#include "FHIR/R4/Patient.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using ModelTestSupport::EdgeCase;

namespace {

// Goes through the FHIR decoder and does not build the resource by hand, so a change has to leave
// JSON that still decodes as a Patient.
VTPatientModel map(const nlohmann::json& json, FHIRServiceType service) {
    return toVTModel(*ModelTestSupport::decode<FHIR::R4::Patient>(json), service);
}

} // namespace

TEST(PatientMapping, MapsTheEHRsPatient) {
    const auto patient = map(ModelTestSupport::fixture("patient.json"), FHIRServiceType::EPIC);
    EXPECT_EQ(patient.id, "pat-1001");
    EXPECT_EQ(patient.fullName, "Ms Emily Ann Carter");
    EXPECT_EQ(patient.salutation, "Ms");
    // The given name keeps the spelling of the resource. Capitals are added by title(), which
    // turns emily into Emily.
    EXPECT_EQ(patient.givenName, "emily");
    EXPECT_EQ(patient.familyName, "Carter");
    EXPECT_EQ(patient.title(), "Emily");
    // The e-mail address with the use home is no phone number; the mobile phone is preferred.
    EXPECT_EQ(patient.phoneNumber, "(617) 555-0301");
    EXPECT_EQ(patient.emailID, "emily.carter@example.com");
    EXPECT_EQ(patient.gender, "female");
    EXPECT_EQ(patient.dateOfBirth, "1987-04-12");
    EXPECT_EQ(patient.maritalStatus, "Married");
    EXPECT_EQ(patient.communicationLanguage, "English");
    EXPECT_EQ(patient.address, "1 Main St, Apt 2, Springfield, IL, USA, Postal Code - 62701");
    EXPECT_EQ(patient.city, "Springfield");
    EXPECT_EQ(patient.state, "IL");
    // The home address in the fixture does carry coordinates, as an edge case below shows, but the
    // EHR mapping does not fill them in.
    EXPECT_FALSE(patient.latitude);
    EXPECT_FALSE(patient.longitude);
}

TEST(PatientMapping, MapsTheHAPIServersPatient) {
    const auto patient = map(ModelTestSupport::fixture("patient.json"), FHIRServiceType::HAPI);
    // The same JSON gives the full name with prefix and family name under EPIC, but just the given
    // name here.
    EXPECT_EQ(patient.fullName, "emily");
    // The first address, whatever its use; it has no geolocation extension.
    EXPECT_EQ(patient.address, "500 Boylston Street, Boston, MA, USA, Postal Code - 02116");
    EXPECT_EQ(patient.city, "Boston");
    EXPECT_FALSE(patient.latitude);
}

TEST(PatientMapping, EdgeCases) {
    // A row has a name, a change to the fixture and a check of the result. The changes address
    // entries by index, so they depend on the order of names, addresses and contacts in
    // patient.json.
    const std::vector<EdgeCase<VTPatientModel>> cases = {
        {"only a usual name", [](auto& json) { json["name"].erase(1); },
         [](const auto& p) {
             EXPECT_EQ(p.fullName, "");
             EXPECT_EQ(p.givenName, "");
             EXPECT_EQ(p.salutation, "");
             EXPECT_EQ(p.familyName, "");
             EXPECT_EQ(p.title(), "");
         }},
        {"title of mary ANN", [](auto& json) { json["name"][1]["given"] = {"mary ANN"}; },
         [](const auto& p) { EXPECT_EQ(p.title(), "Mary Ann"); }},
        {"no address at all", [](auto& json) { json.erase("address"); },
         [](const auto& p) {
             EXPECT_EQ(p.address, "");
             EXPECT_EQ(p.city, "");
             EXPECT_EQ(p.state, "");
             EXPECT_FALSE(p.latitude);
         }},
        {"empty parts leave out their separators",
         [](auto& json) {
             // Three kinds of gap at once: an empty line beside a filled one, an empty city and a
             // missing country. None of them may leave a stray comma in the joined address.
             auto& address = json["address"][0];
             address["line"] = {"", "500 Boylston Street"};
             address["city"] = "";
             address.erase("country");
         },
         [](const auto& p) { EXPECT_EQ(p.address, "500 Boylston Street, MA, Postal Code - 02116"); }},
        {"only a postal code",
         [](auto& json) {
             // Replaces the whole address, so the postal code has nothing before it and must not
             // begin with a separator.
             json["address"][0] = {{"postalCode", "02116"}};
         },
         [](const auto& p) { EXPECT_EQ(p.address, "Postal Code - 02116"); }},
        {"geolocation on the first address",
         [](auto& json) { std::swap(json["address"][0], json["address"][1]); },
         [](const auto& p) {
             // The swap puts the home address, which has the geolocation, in first place, where
             // the HAPI mapping looks. The coordinates are kept as text.
             EXPECT_EQ(p.latitude, "42.3601");
             EXPECT_EQ(p.longitude, "-71.0589");
         }},
        {"another extension stands first",
         [](auto& json) {
             // The address with coordinates is moved to the front first, so the extension inserted
             // before its geolocation is the sole reason for the missing values. The mapping looks
             // at the first extension and does not search further.
             std::swap(json["address"][0], json["address"][1]);
             auto& extensions = json["address"][0]["extension"];
             extensions.insert(extensions.begin(),
                               nlohmann::json{{"url", "urn:other"}, {"valueString", "x"}});
         },
         [](const auto& p) {
             EXPECT_FALSE(p.latitude);
             EXPECT_FALSE(p.longitude);
         }},
        {"phones without a preferred use", [](auto& json) { json["telecom"][2]["use"] = "temp"; },
         [](const auto& p) { EXPECT_EQ(p.phoneNumber, "(617) 555-0300"); }},
        {"no phone system at all",
         [](auto& json) {
             // The e-mail entry has the use home, so a lookup by use alone would wrongly return it
             // as the phone number.
             json["telecom"] = {{{"system", "email"}, {"value", "a@b.c"}, {"use", "home"}}};
         },
         [](const auto& p) {
             EXPECT_EQ(p.phoneNumber, "");
             EXPECT_EQ(p.emailID, "a@b.c");
         }},
        {"partial birth date, no gender",
         [](auto& json) {
             json["birthDate"] = "1987-04";
             json.erase("gender");
         },
         [](const auto& p) {
             // FHIR allows a date without a day. It is passed on as written and not completed to a
             // full date.
             EXPECT_EQ(p.dateOfBirth, "1987-04");
             EXPECT_EQ(p.gender, "");
         }},
    };
    for (const auto& edge : cases) {
        SCOPED_TRACE(edge.name);
        // The fixture is loaded anew for each row, because the change edits the JSON in place.
        auto json = ModelTestSupport::fixture("patient.json");
        edge.change(json);
        edge.check(map(json, FHIRServiceType::HAPI));
    }
}

TEST(PatientMapping, EHRAddressIsTheHomeAddress) {
    auto json = ModelTestSupport::fixture("patient.json");
    // Removes the home address and leaves the one in Boston. The EHR mapping must then give empty
    // texts and not fall back to the remaining address.
    json["address"].erase(1);
    const auto patient = map(json, FHIRServiceType::EPIC);
    EXPECT_EQ(patient.address, "");
    EXPECT_EQ(patient.city, "");
}
