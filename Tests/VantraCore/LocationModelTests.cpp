/*
 * Checks the path from a FHIR Location in JSON to a VTLocationModel and on to the texts shown for
 * it. Cases start from the location.json fixture, which is decoded and passed to toVTModel;
 * mapChanged edits the JSON first, so a case states only its difference. The mapping tests read
 * the model's stored values, including which source element wins and what absence becomes. The
 * display tests call the formatting methods, whose results depend on the locale and the string
 * table as well as on the model.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "ModelTestSupport.h"

#include "VantraCore/Models/Converter/ToVTModelConvertible.h"
#include "VantraCore/Models/Location/VTAddressModel.h"
#include "VantraCore/Models/Location/VTHoursOfOperationModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Location/VTPositionModel.h"

#include "FHIR/R4/Location.h"
#include "Foundation/Locale.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using ModelTestSupport::EdgeCase;

namespace {

// The service defaults to HAPI because only the comparison of the two sources needs to choose one.
std::shared_ptr<VTLocationModel> map(const nlohmann::json& json,
                                     FHIRServiceType service = FHIRServiceType::HAPI) {
    return toVTModel(*ModelTestSupport::decode<FHIR::R4::Location>(json), service);
}

// The fixture is read again on each call, so one case's edits cannot leak into the next.
std::shared_ptr<VTLocationModel> mapChanged(const std::function<void(nlohmann::json&)>& change) {
    auto json = ModelTestSupport::fixture("location.json");
    change(json);
    return map(json);
}

} // namespace

TEST(LocationMapping, MapsTheBackendsLocation) {
    const auto location = map(ModelTestSupport::fixture("location.json"));
    EXPECT_EQ(location->id.get(), "loc-01");
    EXPECT_EQ(location->npiValue.get(), "1487650137");
    EXPECT_EQ(location->bcaValue.get(), "BCA-1001");
    EXPECT_EQ(location->imageURL.get(), "https://images.vantra.example/loc-01.jpg");
    EXPECT_EQ(location->language.get(), "en-US");
    EXPECT_EQ(location->mode.get(), "instance");
    EXPECT_EQ(location->status.get(), "active");
    EXPECT_EQ(location->physicalType.get(), "Building");
    EXPECT_EQ(location->type.get(), (std::vector<std::string>{"Primary care clinic", "Walk-in clinic"}));
    // The work phone, not the e-mail address that comes first.
    EXPECT_EQ(location->telecom.get(), "(617) 555-0101");

    const auto address = location->address.get();
    ASSERT_TRUE(address);
    EXPECT_EQ(address->line.get(), (std::vector<std::string>{"233 NEWBURY street", "suite 4"}));
    EXPECT_EQ(address->city.get(), "boston");
    EXPECT_EQ(address->use.get(), "work");
    EXPECT_EQ(address->type.get(), "physical");
    EXPECT_EQ(address->country.get(), "USA");

    const auto position = location->position.get();
    ASSERT_TRUE(position);
    // Comparing the description checks the decimal digits as text, without the rounding that a
    // floating-point comparison could bring in.
    EXPECT_EQ(position->latitude.get()->description(), "42.3505");
    EXPECT_EQ(position->longitude.get()->description(), "-71.0763");

    const auto hours = location->hoursOfOperation.get();
    // The size is asserted before indexing, since reading hours[1] from a shorter vector would be
    // undefined behaviour.
    ASSERT_EQ(hours.size(), 2u);
    EXPECT_EQ(hours[0]->daysOfWeek.get(), (std::vector<std::string>{"mon", "tue"}));
    EXPECT_EQ(hours[0]->openingTime.get(), "08:30:00");
    EXPECT_EQ(hours[0]->closingTime.get(), "17:30:00");
    EXPECT_EQ(hours[0]->allDay.get(), false);
    EXPECT_EQ(hours[1]->allDay.get(), true);
    // An all-day entry has no opening time, so code that reads the hours must handle a null here.
    EXPECT_FALSE(hours[1]->openingTime.get());
}

TEST(LocationMapping, GivesEqualModelsForBothSources) {
    const auto json = ModelTestSupport::fixture("location.json");
    const auto epic = map(json, FHIRServiceType::EPIC), hapi = map(json, FHIRServiceType::HAPI);
    // Attributes are compared by walking the entity's description, so an attribute added to the
    // model later is covered without a change here.
    ModelTestSupport::expectEqualAttributes(*epic, *hapi);
}

TEST(LocationMapping, EdgeCases) {
    // Each row removes or alters one part of the fixture. Several rows pin down a choice by
    // position or preference: the picture is read only from the first extension, so swapping the
    // first two loses it, and a phone without work use serves only when the work phone is gone.
    const std::vector<EdgeCase<VTLocationModel>> cases = {
        {"no identifiers", [](auto& json) { json.erase("identifier"); },
         [](const auto& l) {
             EXPECT_FALSE(l.id.get());
             EXPECT_FALSE(l.npiValue.get());
             EXPECT_FALSE(l.bcaValue.get());
         }},
        {"id is the first identifier", [](auto& json) { json["identifier"].erase(0); },
         [](const auto& l) {
             // With the first identifier erased, the NPI entry moves to the front, so its value
             // serves as both the id and the NPI.
             EXPECT_EQ(l.id.get(), "1487650137");
             EXPECT_EQ(l.npiValue.get(), "1487650137");
         }},
        {"NPI by coding or in other case does not count",
         [](auto& json) {
             // Replacing the whole type drops its text, and the next line gives another entry the
             // text "npi". Neither equals "NPI" exactly, so no value is found.
             json["identifier"][1]["type"] = {{"coding", {{{"code", "NPI"}}}}};
             json["identifier"][2]["type"] = {{"text", "npi"}};
         },
         [](const auto& l) { EXPECT_FALSE(l.npiValue.get()); }},
        {"first of two NPIs", [](auto& json) { json["identifier"][2]["type"]["text"] = "NPI"; },
         [](const auto& l) { EXPECT_EQ(l.npiValue.get(), "1487650137"); }},
        {"no address", [](auto& json) { json.erase("address"); },
         [](const auto& l) {
             // A missing address still gives an address object with null fields, whereas a missing
             // position gives no object at all.
             ASSERT_TRUE(l.address.get());
             EXPECT_FALSE(l.address->city.get());
             EXPECT_FALSE(l.address->line.get());
         }},
        {"no position", [](auto& json) { json.erase("position"); },
         [](const auto& l) { EXPECT_FALSE(l.position); }},
        {"picture only from the first extension",
         [](auto& json) { std::swap(json["extension"][0], json["extension"][1]); },
         [](const auto& l) { EXPECT_FALSE(l.imageURL.get()); }},
        {"no phone, only e-mail",
         [](auto& json) {
             // The e-mail address is the only contact left, and it must not stand in for a phone
             // number.
             json["telecom"] = {{{"system", "email"}, {"value", "x@y.z"}}};
         },
         [](const auto& l) { EXPECT_FALSE(l.telecom.get()); }},
        {"phone without work use", [](auto& json) { json["telecom"].erase(2); },
         [](const auto& l) { EXPECT_EQ(l.telecom.get(), "(617) 555-0199"); }},
        {"no type element", [](auto& json) { json.erase("type"); },
         [](const auto& l) { EXPECT_FALSE(l.type.get()); }},
        {"types without text",
         [](auto& json) {
             // Types that carry only a coding give an empty list, which differs from the null
             // given when the type element is absent.
             json["type"] = {{{"coding", {{{"code", "PC"}}}}}};
         },
         [](const auto& l) { EXPECT_EQ(l.type.get(), std::vector<std::string>{}); }},
        {"no hours", [](auto& json) { json.erase("hoursOfOperation"); },
         [](const auto& l) { EXPECT_TRUE(l.hoursOfOperation.empty()); }},
        {"resource id is not the location id",
         [](auto& json) {
             // Identifiers are erased so that the resource's own id would be the only possible
             // source; the model's id must still stay null.
             json.erase("identifier");
             json["id"] = "loc-xyz";
         },
         [](const auto& l) { EXPECT_FALSE(l.id.get()); }},
    };
    for (const auto& edge : cases) {
        SCOPED_TRACE(edge.name);
        edge.check(*mapChanged(edge.change));
    }
}

TEST(LocationDisplay, FormatsAddressAndSubtitle) {
    const auto location = map(ModelTestSupport::fixture("location.json"));
    // Street lines are capitalized and joined with commas, then a line break leads to the city,
    // state and postal code. The country is left out.
    EXPECT_EQ(location->formattedAddress(), "233 Newbury Street, Suite 4\nBoston, MA 02116");
    EXPECT_EQ(location->locationAddress(), location->formattedAddress());
    EXPECT_EQ(location->locationSubtitle(), location->formattedAddress());
    EXPECT_EQ(location->subTitle(), "Boston, MA");
    // title() returns the name as stored, while locationName() and locationTitle() capitalize it.
    EXPECT_EQ(location->title(), "BACK BAY primary care");
    EXPECT_EQ(location->locationName(), "Back Bay Primary Care");
    EXPECT_EQ(location->locationTitle(), "Back Bay Primary Care");
    EXPECT_EQ(location->locationImageURL(), "https://images.vantra.example/loc-01.jpg");
    EXPECT_EQ(location->locationImageUrl(), location->locationImageURL());
    EXPECT_EQ(location->locationStatus(), "active");

    struct Row {
        nlohmann::json address;
        const char* formatted;
        const char* subTitle;
    };
    // The full address keeps its separators when parts are missing: without a state, "Springfield"
    // + ", " + "" + " " + "62704" has two spaces. The subtitle adds its comma only with a state,
    // so a city alone stays "Springfield" and a state alone becomes ", MA".
    const std::vector<Row> rows = {
        {{{"city", "springfield"}, {"postalCode", "62704"}}, "\nSpringfield,  62704", "Springfield"},
        {{{"line", {"12 elm road"}}, {"state", "ma"}}, "12 Elm Road\n, MA ", ", MA"},
        {{{"country", "USA"}}, "\n,  ", ""},
    };
    for (const auto& row : rows) {
        const auto changed = mapChanged([&](auto& json) { json["address"] = row.address; });
        EXPECT_EQ(changed->formattedAddress(), row.formatted);
        EXPECT_EQ(changed->subTitle(), row.subTitle);
    }
    // The display methods turn absent values into empty strings, so callers get text even from a
    // location without a name, status or picture.
    const auto bare = mapChanged([](auto& json) {
        json.erase("address");
        json.erase("name");
        json.erase("status");
        json.erase("extension");
    });
    EXPECT_EQ(bare->formattedAddress(), "\n,  ");
    EXPECT_EQ(bare->subTitle(), "");
    EXPECT_EQ(bare->title(), "");
    EXPECT_EQ(bare->locationName(), "");
    EXPECT_EQ(bare->locationStatus(), "");
    EXPECT_EQ(bare->locationImageURL(), "");
}

TEST(LocationDisplay, OpeningHoursShowMinutes) {
    // The expected times use the 12-hour form with AM and PM, so the locale is fixed instead of
    // taken from the machine.
    Foundation::ScopedLocaleOverride english(Foundation::Locale("en_US"));
    (void)VTLocationModel::entityDescription(); // the data model comes from the real resource bundle
    CoreTestSupport::ScopedBundle bundle(CoreTestSupport::ScopedBundle::Role::module, {},
                                         {{"Localizable", "\"ATTENDING_HOURS\" = \"Open: \";"}});
    struct Row {
        nlohmann::json hours;
        const char* text;
    };
    // Both times are required and must include seconds: "08:00" gives an empty text, as does a
    // missing closing time or an all-day entry. Days are optional, but the dash before them stays,
    // so "08:00:00" to "12:15:00" without days ends in " - ".
    const std::vector<Row> rows = {
        {{{"daysOfWeek", {"mon", "tue"}}, {"openingTime", "08:30:00"}, {"closingTime", "17:00:00"}},
         "Open: 8:30 AM - 5:00 PM - Mon, Tue"},
        {{{"openingTime", "08:00:00"}, {"closingTime", "12:15:00"}}, "Open: 8:00 AM - 12:15 PM - "},
        {{{"daysOfWeek", {"mon"}}, {"openingTime", "08:00:00"}}, ""},
        {{{"openingTime", "08:00"}, {"closingTime", "17:00:00"}}, ""},
        {{{"allDay", true}}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hours.dump());
        const auto location = mapChanged([&](auto& json) { json["hoursOfOperation"] = {row.hours}; });
        EXPECT_EQ(location->locationHoursOfOperation(), row.text);
    }
    EXPECT_EQ(mapChanged([](auto& json) { json.erase("hoursOfOperation"); })->locationHoursOfOperation(), "");
}
