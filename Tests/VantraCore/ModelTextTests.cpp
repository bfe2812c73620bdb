// Display texts read from servers are bounded when models are mapped: a name or note of
// megabytes becomes its first characters and "…", cut between characters.

#include "ModelTestSupport.h"

#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/Location/VTAddressModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/ModelText.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"

#include "FHIR/R4/Appointment.h"
#include "FHIR/R4/Location.h"
#include "FHIR/R4/Practitioner.h"
#include "Foundation/String.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The text is at most the limit's characters, valid UTF-8, begins as `original` does and ends
// with "…" where it was cut.
void expectBounded(const std::string& shown, const std::string& original) {
    EXPECT_TRUE(Foundation::String::isValidUTF8(shown));
    // The count includes the ellipsis, so a cut text keeps one character fewer of the original
    // than the limit.
    EXPECT_EQ(Foundation::String::count(shown), ModelText::displayLimit);
    // The ellipsis takes three bytes in UTF-8. On a shorter text the unsigned size() - 3 below
    // would wrap around and substr would throw, so the helper returns here.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    // Compares everything before the ellipsis byte for byte with the start of the original.
    EXPECT_EQ(original.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0);
}

} // namespace

TEST(ModelText, DisplayTextKeepsAThousandCharactersAndMarksTheCut) {
    const std::size_t limit = ModelText::displayLimit;
    struct Case {
        const char* name;
        std::string text;
        bool cut;
    };
    // Text at the limit passes unchanged, even when two-byte characters make it twice as many
    // bytes, so the limit counts characters. The single ASCII letter before the three-byte
    // characters shifts their byte positions, which would expose a cut made at a fixed byte
    // offset.
    const Case cases[] = {
        {"empty", "", false},
        {"short", "Dr. Anna Berg", false},
        {"exactly the limit", repeated("a", limit), false},
        {"the limit in two-byte characters", repeated("\u00e9", limit), false},
        {"one past the limit", repeated("a", limit + 1), true},
        // The cut falls where a multi-byte character begins: it is kept or dropped whole.
        {"two-byte characters", repeated("\u00e9", limit + 5), true},
        {"three-byte after one ASCII", "a" + repeated("\u20ac", limit), true},
        {"four-byte characters", repeated("\U0001F600", limit * 2), true},
        {"five megabytes", repeated("Appleseed", 5 * 1024 * 1024 / 9), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = ModelText::displayText(c.text);
        if (c.cut)
            expectBounded(shown, c.text);
        else
            EXPECT_EQ(shown, c.text);
    }
}

TEST(ModelText, MappedServerTextsAreBoundedAndIdsAreNot) {
    const std::string huge = repeated("Appleseed", 8 * 1024); // 72 KB, unbroken
    const std::string longId = repeated("7", 2000);

    auto practitionerJSON = ModelTestSupport::fixture("practitioner.json");
    // The long values go into the JSON before decoding, so they take the same way through decoder
    // and mapper as a server's response.
    practitionerJSON["id"] = longId;
    practitionerJSON["name"][0]["family"] = huge;
    practitionerJSON["address"][0]["city"] = huge;
    // The sixth extension of the fixture supplies the text checked below as about.
    practitionerJSON["extension"][5]["valueString"] = huge;
    const auto practitioner =
        toVTModel(*ModelTestSupport::decode<FHIR::R4::Practitioner>(practitionerJSON), FHIRServiceType::HAPI);
    // The bound applies to the joined name. If only the family name were cut, the 9 characters of
    // "Dr. Anna " would push the result past the limit and fail the exact count.
    expectBounded(*practitioner->name.get(), "Dr. Anna " + huge);
    expectBounded(*practitioner->about.get(), huge);
    expectBounded(*practitioner->address.get()->city.get(), huge);
    // Ids must survive whole, since a shortened one would no longer match the server's record.
    EXPECT_EQ(practitioner->id.get(), longId);

    auto appointmentJSON = ModelTestSupport::fixture("appointment.json");
    appointmentJSON["comment"] = huge;
    const auto appointment =
        toVTModel(*ModelTestSupport::decode<FHIR::R4::Appointment>(appointmentJSON), FHIRServiceType::HAPI);
    // The appointment's comment element is what the model stores as notes.
    expectBounded(*appointment->notes.get(), huge);

    auto locationJSON = ModelTestSupport::fixture("location.json");
    locationJSON["name"] = huge;
    const auto location =
        toVTModel(*ModelTestSupport::decode<FHIR::R4::Location>(locationJSON), FHIRServiceType::HAPI);
    expectBounded(*location->name.get(), huge);
}
