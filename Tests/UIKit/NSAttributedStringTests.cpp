/*
 * Checks how attributed strings measure, split, merge and compare their runs. Each editing case
 * starts from the same six characters, applies its edit and compares both the text and a compact
 * rendering of the runs, so an edit that gets the text right but a run boundary wrong still fails.
 * The other tests cover ranges in UTF-16 units, equality by value and the fatal stop on a bad
 * range.
 */
#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/NSMutableParagraphStyle.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <gtest/gtest.h>

using namespace UIKit;
using Key = NSAttributedString::Key;

namespace {

// "a:b|c:d" style description of runs: each run's text and the keys it carries.
std::string runs(const NSAttributedString& s) {
    std::string out;
    s.enumerateAttributes({0, s.length()}, {}, [&](const auto& attributes, NSRange range, bool&) {
        // A finished run has at least its ":" in the output, so an empty string here means the
        // first run, which gets no separator.
        if (!out.empty())
            out += "|";
        // The text comes from the substring of the reported range, so a wrong range shows up as
        // wrong text.
        out += s.attributedSubstring(range)->string() + ":";
        // Takes the third character of the raw key, which gives C for the color, F for the font
        // and K for kern. Letters follow the iteration order of the attributes, and the "FK" case
        // depends on that.
        for (const auto& [key, value] : attributes)
            out += key.rawValue.substr(2, 1);
    });
    return out;
}

} // namespace

TEST(NSAttributedString, LengthsAndRangesCountUTF16Units) {
    // "é" is one unit, "👋" two (a surrogate pair): 5 + 1 + 2 + 6 = 14.
    auto s = NSMutableAttributedString::make("héllo 👋 world");
    EXPECT_EQ(s->length(), 14u);
    // "world" starts at 5 + 1 + 2 + 1 = 9, the emoji counting as two units.
    s->addAttribute(Key::kern, 2.0, {9, 5});
    EXPECT_EQ(s->attributedSubstring({9, 5})->string(), "world");
    EXPECT_EQ(s->attributedSubstring({6, 2})->string(), "👋");
    NSRange effective;
    // The lookup finds nothing at 3, yet it still reports the stretch that lacks the key: from 0
    // up to 9, where kern begins.
    EXPECT_FALSE(s->attribute(Key::kern, 3, &effective));
    EXPECT_EQ(effective, (NSRange{0, 9}));
    EXPECT_EQ(s->attributedSubstring({0, 1})->length(), 1u);
}

TEST(NSAttributedString, EditingKeepsLongestRuns) {
    const auto red = UIColor::red();
    const auto font = UIFont::systemFont(17);
    struct Case {
        const char* name;
        std::function<void(NSMutableAttributedString&)> edit;
        const char* expectedText;
        const char* expectedRuns;
    };
    const Case cases[] = {
        {"add over a middle range splits",
         [&](auto& s) {
             s.addAttribute(Key::foregroundColor, red, {2, 2});
         },
         "abcdef", "ab:|cd:C|ef:"},
        {"equal values merge again",
         [&](auto& s) {
             s.addAttribute(Key::foregroundColor, red, {0, 3});
             // This red is built from components, so the two halves merge only if colors are
             // compared by value.
             s.addAttribute(Key::foregroundColor, UIColor::make(1, 0, 0), {3, 3});
         },
         "abcdef", "abcdef:C"},
        {"remove coalesces",
         [&](auto& s) {
             s.addAttribute(Key::kern, 1.0, {1, 2});
             s.removeAttribute(Key::kern, {0, 6});
         },
         "abcdef", "abcdef:"},
        {"set replaces all keys",
         [&](auto& s) {
             s.addAttributes({{Key::kern, 1.0}, {Key::font, font}}, {0, 6});
             // Replacing drops kern and font from the first three characters; adding would have
             // left them beside the color.
             s.setAttributes({{Key::foregroundColor, red}}, {0, 3});
         },
         "abcdef", "abc:C|def:FK"},
        {"replaced text takes the first replaced character's attributes",
         [&](auto& s) {
             s.addAttribute(Key::kern, 1.0, {2, 2});
             // The range covers "cde", of which "c" has kern and "e" has none. The new text takes
             // its keys from "c".
             s.replaceCharacters({2, 3}, "XY");
         },
         "abXYf", "ab:|XY:K|f:"},
        {"insertion at an empty range takes the preceding character's",
         [&](auto& s) {
             s.addAttribute(Key::kern, 1.0, {0, 2});
             s.replaceCharacters({2, 0}, "++");
         },
         "ab++cdef", "ab++:K|cdef:"},
        {"insertion at the start takes the first character's",
         [&](auto& s) {
             s.addAttribute(Key::kern, 1.0, {0, 1});
             s.replaceCharacters({0, 0}, ">");
         },
         ">abcdef", ">a:K|bcdef:"},
        {"append keeps the appended runs",
         [&](auto& s) {
             s.append(NSAttributedString("gh", {{Key::font, font}}));
         },
         "abcdefgh", "abcdef:|gh:F"},
        {"delete",
         [&](auto& s) {
             s.deleteCharacters({1, 4});
         },
         "af", "af:"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps one edit from showing in the next.
        auto s = NSMutableAttributedString::make("abcdef");
        c.edit(*s);
        EXPECT_EQ(s->string(), c.expectedText) << c.name;
        EXPECT_EQ(runs(*s), c.expectedRuns) << c.name;
    }
}

TEST(NSAttributedString, EqualityAndContentKeyFollowValues) {
    auto style = NSMutableParagraphStyle::make();
    style->setMinimumLineHeight(20);
    NSAttributedString a("x", {{Key::paragraphStyle, std::shared_ptr<const NSParagraphStyle>(style)},
                               {Key::font, UIFont::systemFont(12)}});
    // The style here is a separate copy, so equality and the content key have to look at its
    // values and not at the pointer.
    NSAttributedString b(
        "x", {{Key::paragraphStyle, std::shared_ptr<const NSParagraphStyle>(style->mutableCopy())},
              {Key::font, UIFont::systemFont(12)}});
    NSAttributedString c("x", {{Key::font, UIFont::systemFont(13)}});
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.contentKey(), b.contentKey());
    EXPECT_FALSE(a == c);
    EXPECT_NE(a.contentKey(), c.contentKey());
    // The default paragraph style is never changed by editing a copy.
    auto copy = NSParagraphStyle::defaultParagraphStyle()->mutableCopy();
    copy->setAlignment(NSTextAlignment::center);
    EXPECT_EQ(NSParagraphStyle::defaultParagraphStyle()->alignment(), NSTextAlignment::natural);
}

TEST(NSAttributedStringDeathTest, OutOfBoundsRangeStopsWithAMessage) {
    auto s = NSMutableAttributedString::make("abc");
    // The range would end at 2 + 5 = 7 in a string of 3. The death test runs the call in a child
    // process, so the abort doesn't end the test run.
    EXPECT_DEATH(s->addAttribute(Key::kern, 1.0, {2, 5}), "out of bounds");
}
