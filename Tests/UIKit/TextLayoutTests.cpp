/*
 * Checks how text is measured and broken into lines: size, baseline, kerning, wrapping,
 * truncation, line heights and caching. The tests build their non-empty strings with one helper
 * that sets the 17-point system font and a paragraph style, so expected heights can be worked out
 * from that font's line height. Each string then goes through TextLayout::make with its width and
 * line limits, and the finished layout is queried. The cache behind make is static and shared by
 * the tests, so the one that counts entries empties it first.
 */
#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/NSMutableParagraphStyle.h"
#include "UIKit/Text/TextLayout.h"
#include "UIKit/UIFont.h"

#include <gtest/gtest.h>

using namespace UIKit;
using Key = NSAttributedString::Key;

namespace {

const char* const longText = "The quick brown fox jumps over the lazy dog and keeps running far away";

// An empty configure is skipped, because calling an empty std::function throws. Font and paragraph
// style are written after extra arrives, so they replace entries under those two keys, while
// others such as kern survive.
NSAttributedString styled(const std::string& text,
                          std::function<void(NSMutableParagraphStyle&)> configure = {},
                          NSAttributedString::Attributes extra = {}) {
    auto style = NSMutableParagraphStyle::make();
    if (configure)
        configure(*style);
    extra[Key::font] = UIFont::systemFont(17);
    extra[Key::paragraphStyle] = std::shared_ptr<const NSParagraphStyle>(style);
    return NSAttributedString(text, extra);
}

} // namespace

TEST(TextLayout, SingleLineMatchesFontMetrics) {
    const auto font = UIFont::systemFont(17);
    auto layout = TextLayout::make(styled("Hello, world"), {});
    EXPECT_EQ(layout->lineCount(), 1);
    EXPECT_NEAR(layout->size().width, 94.8, 0.5);
    EXPECT_NEAR(layout->size().height, font->lineHeight(), 0.05);
    EXPECT_NEAR(layout->firstBaseline(), font->ascender(), 0.05);
    EXPECT_FALSE(layout->isTruncated());
    // Empty text has no size at all, not the height of one blank line.
    EXPECT_EQ(TextLayout::make(NSAttributedString(""), {})->size(), CGSize());
}

TEST(TextLayout, KernIsAddedAfterEveryCharacter) {
    const auto plain = TextLayout::make(styled("Hello, world"), {})->size().width;
    const auto kerned = TextLayout::make(styled("Hello, world", {}, {{Key::kern, 1.0}}), {})->size().width;
    // The text has 12 characters, comma and space included, so a kern of 1 adds 12 points. The
    // last character gets its kern too; gaps alone would add 11.
    EXPECT_NEAR(kerned - plain, 12.0, 0.05);
}

TEST(TextLayout, WrappingTruncationAndLineHeights) {
    const CGFloat natural = UIFont::systemFont(17)->lineHeight();
    struct Case {
        const char* name;
        std::function<void(NSMutableParagraphStyle&)> style;
        int numberOfLines;
        int expectedLines;
        bool truncated;
        CGFloat expectedHeight; // < 0: natural line height × lines
    };
    // The text needs 4 lines at 200 points, so a limit of 2 or 3 truncates it. Heights follow from
    // the lines: 4 × 30 = 120, 3 × 15 = 45, 4 doubled lines = 8 natural ones, and spacing of 4 in
    // the 3 gaps adds 12.
    const Case cases[] = {
        {"unlimited wraps every word", {}, 0, 4, false, -1},
        {"two lines with tail truncation",
         [](auto& s) { s.setLineBreakMode(NSLineBreakMode::byTruncatingTail); }, 2, 2, true, -1},
        {"two lines clipped by word wrapping", {}, 2, 2, true, -1},
        {"one line truncating the middle",
         [](auto& s) { s.setLineBreakMode(NSLineBreakMode::byTruncatingMiddle); }, 1, 1, true, -1},
        {"fixed line height", [](auto& s) { s.setMinimumLineHeight(30), s.setMaximumLineHeight(30); }, 0, 4,
         false, 120},
        {"maximum below natural", [](auto& s) { s.setMaximumLineHeight(15); }, 3, 3, true, 45},
        {"line height multiple", [](auto& s) { s.setLineHeightMultiple(2); }, 0, 4, false, natural * 8},
        {"line spacing between lines only", [](auto& s) { s.setLineSpacing(4); }, 0, 4, false,
         natural * 4 + 12},
    };
    for (const auto& c : cases) {
        auto layout =
            TextLayout::make(styled(longText, c.style), {.width = 200, .numberOfLines = c.numberOfLines});
        EXPECT_EQ(layout->lineCount(), c.expectedLines) << c.name;
        EXPECT_EQ(layout->isTruncated(), c.truncated) << c.name;
        const CGFloat expected = c.expectedHeight < 0 ? natural * c.expectedLines : c.expectedHeight;
        EXPECT_NEAR(layout->size().height, expected, 0.05) << c.name;
        EXPECT_LE(layout->size().width, 200) << c.name;
    }
}

TEST(TextLayout, ExtraLineHeightGoesAboveTheText) {
    const auto font = UIFont::systemFont(17);
    auto natural = TextLayout::make(styled("Hi"), {});
    auto tall = TextLayout::make(styled("Hi", [](auto& s) { s.setMinimumLineHeight(40); }), {});
    EXPECT_NEAR(tall->size().height, 40, 1e-6);
    // The baseline moves down by the whole extra height. If the extra were split above and below
    // the text, it would move by half of that.
    EXPECT_NEAR(tall->firstBaseline() - natural->firstBaseline(), 40 - font->lineHeight(), 0.05);
}

TEST(TextLayout, MeasurementsAreCachedByContent) {
    TextLayout::clearCache();
    auto first = TextLayout::make(styled(longText), {.width = 200});
    // This string is built anew, so a hit has to come from equal content and options, not from the
    // same string object.
    auto again = TextLayout::make(styled(longText), {.width = 200});
    auto narrower = TextLayout::make(styled(longText), {.width = 150});
    EXPECT_EQ(first, again);
    EXPECT_NE(first, narrower);
    // Three calls leave two entries: one for width 200, used twice, and one for 150.
    EXPECT_EQ(TextLayout::cacheSize(), 2u);
}
