/*
 * Checks the speciality search: which entries a text finds, what a missing or malformed list
 * gives, and that the shipped list is searchable. The first two tests swap in a list of their own
 * for a scope; the last uses what is already there. The searches go through displaysMatching,
 * which makes a new service per call, so the list has to be in place before it.
 */
#include "AppTestSupport/CoreTestSupport.h"

#include "VantraCore/NetworkServices/Services/Speciality/VTSpecialityService.h"

#include "Foundation/DecodingError.h"

#include <gtest/gtest.h>

#include <future>

using namespace VantraCore;

namespace {

using Files = std::map<std::string, std::string>;

const char* specialityList = R"json([
    {"code":"207RC0000X","display":"Cardiology","reasonsForVisit":[{"code":"29857009","display":"Chest pain"}]},
    {"code":"2080P0202X","display":"Pediatric Cardiology","reasonsForVisit":[]},
    {"code":"207N00000X","display":"Dermatology"},
    {"code":"207RI0200X","display":"M\u00e9decine Interne","reasonsForVisit":null}])json";

// The displays found for `text`, searched on a worker thread as the screens' tasks do.
std::vector<std::string> displaysMatching(const std::optional<std::string>& text) {
    // All of its data is local: it needs neither a network nor a service manager.
    VTSpecialityService service(nullptr, nullptr);
    // get() rethrows what the task threw, which is how a DecodingError reaches EXPECT_THROW on the
    // test's thread.
    const auto found =
        std::async(std::launch::async, [&] { return service.fetchSpecialityList(text); }).get();
    std::vector<std::string> displays;
    for (const auto& speciality : found)
        displays.push_back(speciality.display);
    return displays;
}

} // namespace

TEST(VTSpecialityService, FindsTextInTheDisplayOnlyIgnoringCase) {
    CoreTestSupport::ScopedListBundle bundle(Files{{"ReasonsForVisit", specialityList}});
    using Displays = std::vector<std::string>;
    // Text is matched untrimmed: the leading space needs a word before Cardiology. No text gives
    // the whole list, an empty text gives nothing.
    const struct {
        std::optional<std::string> text;
        Displays displays;
    } rows[] = {
        {std::nullopt, {"Cardiology", "Pediatric Cardiology", "Dermatology", "M\u00e9decine Interne"}},
        {"card", {"Cardiology", "Pediatric Cardiology"}},
        {"CARD", {"Cardiology", "Pediatric Cardiology"}},
        {"207RC", {}}, // a code
        {"chest", {}}, // a reason for visit
        {" cardiology", {"Pediatric Cardiology"}},
        {"cardiology ", {}},
        {"", {}},
        {"M\u00c9DECINE", {"M\u00e9decine Interne"}},  // full Unicode lower-casing
        {"me\u0301decine", {"M\u00e9decine Interne"}}, // e + combining acute matches the precomposed letter
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.value_or("(none)"));
        EXPECT_EQ(displaysMatching(row.text), row.displays);
    }
}

TEST(VTSpecialityService, MissingListGivesNothingAndABrokenOneFails) {
    {
        CoreTestSupport::ScopedListBundle bundle(Files{});
        EXPECT_TRUE(displaysMatching(std::nullopt).empty());
        EXPECT_TRUE(displaysMatching("card").empty());
    }
    // The second entry has no display, which fails the whole list though the first would match.
    CoreTestSupport::ScopedListBundle bundle(
        Files{{"ReasonsForVisit",
               R"json([{"code":"207RC0000X","display":"Cardiology"},{"code":"207N00000X"}])json"}});
    EXPECT_THROW(displaysMatching("card"), Foundation::DecodingError);
}

TEST(VTSpecialityService, ShippedListIsSearchable) {
    EXPECT_FALSE(displaysMatching(std::nullopt).empty());
    // The order is compared too.
    EXPECT_EQ(displaysMatching("MEDICINE"),
              (std::vector<std::string>{"Family Medicine", "Internal Medicine", "Adolescent Medicine"}));
}
