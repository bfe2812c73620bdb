/*
 * Measures and lays out labels and checks sizes, wrapping, truncation, attributes, accessibility
 * and dynamic fonts. The screen is set to scale 2 around each test, so sizes are expected on a
 * grid of half points, rounded up. Expected heights come from the font's line height rather than
 * fixed numbers, and the label's current layout shows which text was really laid out for its
 * frame. Several tests rely on the same sentence wrapping to three lines at a width of 150.
 */
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/NSMutableParagraphStyle.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/Text/TextLayout.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace UIKit;
using Key = NSAttributedString::Key;

namespace {

// Its length matters: at 17 points it needs three lines at width 150 and more than two at 200, but
// fits on one at 1000.
const char* const sentence = "Book a visit with a care provider near you in a few steps";

// The screen is shared by the whole process, so TearDown undoes both the scale and any text size
// category a test has set.
class UILabelTest : public ::testing::Test {
protected:
    void SetUp() override { UIScreen::main().setScale(2); }
    void TearDown() override { UIScreen::main().reset(); }
    std::shared_ptr<UILabel> label(const std::string& text, int lines = 1) {
        auto l = make<UILabel>();
        l->setText(text);
        l->setNumberOfLines(lines);
        return l;
    }
    // Rounds up to half points, the pixel grid at scale 2: a natural height of 20.3 would give
    // ceil(40.6) / 2 = 20.5.
    static CGFloat lineHeight(CGFloat size = 17) {
        return std::ceil(UIFont::systemFont(size)->lineHeight() * 2) / 2;
    }
};

} // namespace

TEST_F(UILabelTest, SizesAreMeasuredAndRoundedUpToPixels) {
    struct Case {
        const char* name;
        int numberOfLines;
        CGFloat width;
        int expectedLines;
    };
    const Case cases[] = {
        {"one line ignores the width for its height", 1, 150, 1},
        {"unlimited lines wrap", 0, 150, 3},
        {"two lines at most", 2, 150, 2},
        {"wide enough for one line", 0, 1000, 1},
    };
    const CGFloat natural = UIFont::systemFont(17)->lineHeight();
    for (const auto& c : cases) {
        auto l = label(sentence, c.numberOfLines);
        // A height of 0 sets no limit; the lines are bounded by numberOfLines and the width alone.
        const CGSize size = l->sizeThatFits({c.width, 0});
        // The sum is rounded once, not line by line: three lines of 20.3 would be 60.9 and become
        // 61, where rounding each would give 61.5.
        EXPECT_NEAR(size.height, std::ceil(natural * c.expectedLines * 2) / 2, 1e-9) << c.name;
        EXPECT_LE(size.width, c.width) << c.name;
        EXPECT_EQ(size.width * 2, std::floor(size.width * 2)) << c.name << ": on the pixel grid";
    }
    EXPECT_EQ(make<UILabel>()->intrinsicContentSize(), CGSize()) << "no text, no size";
}

TEST_F(UILabelTest, IntrinsicSizeUsesPreferredMaxLayoutWidthForWrappingLabels) {
    auto l = label(sentence, 0);
    // Without a preferred width even a label with unlimited lines measures its text as one line.
    const CGSize oneLine = l->intrinsicContentSize();
    EXPECT_NEAR(oneLine.height, lineHeight(), 1e-9);
    l->setPreferredMaxLayoutWidth(150);
    EXPECT_LE(l->intrinsicContentSize().width, 150);
    EXPECT_GE(l->intrinsicContentSize().height, std::ceil(3 * UIFont::systemFont(17)->lineHeight()));
    EXPECT_TRUE(l->intrinsicHeightDependsOnWidth());
    // Auto layout asks through this method once it knows a width, so it must agree with
    // sizeThatFits.
    EXPECT_EQ(l->intrinsicContentHeight(150), l->sizeThatFits({150, 0}).height);
    EXPECT_FALSE(label("x")->intrinsicHeightDependsOnWidth());
}

TEST_F(UILabelTest, TruncationAtTheLabelsBounds) {
    auto l = label(sentence, 1);
    l->setFrame({0, 0, 120, 30});
    EXPECT_TRUE(l->isTruncated());
    l->setFrame({0, 0, 1000, 30});
    EXPECT_FALSE(l->isTruncated());
    // Two lines of 200 points are still too few for the sentence, so it is cut although it wraps.
    l->setNumberOfLines(2);
    l->setFrame({0, 0, 200, 50});
    EXPECT_TRUE(l->isTruncated());
    EXPECT_EQ(l->currentLayout()->lineCount(), 2);
}

TEST_F(UILabelTest, AttributedTextCarriesKernAndLineHeight) {
    auto style = NSMutableParagraphStyle::make();
    // Equal minimum and maximum pin each line to 24 points whatever the font's own height, so
    // three lines are exactly 72.
    style->setMinimumLineHeight(24);
    style->setMaximumLineHeight(24);
    auto text = NSMutableAttributedString::make(
        sentence, {{Key::paragraphStyle, std::shared_ptr<const NSParagraphStyle>(style)}});
    auto l = make<UILabel>();
    l->setNumberOfLines(0);
    l->setAttributedText(text);
    EXPECT_EQ(l->sizeThatFits({150, 0}).height, 3 * 24);
    // An empty size sets no width limit, so the text is measured on one line.
    const CGFloat plainWidth = l->sizeThatFits({}).width;
    text->addAttribute(Key::kern, 1.0, {0, text->length()});
    l->setAttributedText(text);
    // One point of kern per character adds as many points as there are characters, 57 here. The
    // tolerance allows for both widths having been rounded to half points.
    EXPECT_NEAR(l->sizeThatFits({}).width - plainWidth, text->length(), 0.6);
}

TEST_F(UILabelTest, TextAndAttributedTextReplaceEachOtherAndLabelSettingsApplyToTheWholeString) {
    auto l = make<UILabel>();
    auto bold = UIFont::systemFont(20, UIFont::Weight::bold);
    auto text = NSMutableAttributedString::make("Hello world");
    text->addAttribute(Key::font, bold, {0, 5});
    l->setAttributedText(text);
    EXPECT_EQ(l->text(), "Hello world");
    EXPECT_EQ(l->font(), bold) << "the label reports the first character's font";
    // The bold range covers indexes 0 to 4, \"Hello\"; index 8 lies in \"world\", which was given
    // no font.
    auto rest = l->attributedText()->attribute(Key::font, 8);
    ASSERT_TRUE(rest);
    EXPECT_EQ(std::get<std::shared_ptr<UIFont>>(*rest)->pointSize(), 17)
        << "ranges without a font get the label's";

    auto small = UIFont::systemFont(11);
    // Setting the label's font overrides the fonts in the string too, including the bold range.
    l->setFont(small);
    l->attributedText()->enumerateAttributes(
        {0, l->attributedText()->length()}, {}, [&](const auto& a, NSRange, bool&) {
            EXPECT_EQ(std::get<std::shared_ptr<UIFont>>(a.at(Key::font)), small);
        });
    // The alignment is written into the paragraph style of the string, which had none before.
    l->setTextAlignment(NSTextAlignment::center);
    auto style = std::get<std::shared_ptr<const NSParagraphStyle>>(
        *l->attributedText()->attribute(Key::paragraphStyle, 0));
    EXPECT_EQ(style->alignment(), NSTextAlignment::center);

    l->setText("Plain");
    EXPECT_EQ(l->attributedText()->string(), "Plain");
    // Clearing the text removes the attributed string altogether instead of leaving an empty one.
    l->setText(std::nullopt);
    EXPECT_EQ(l->attributedText(), nullptr);
    EXPECT_EQ(l->text(), std::nullopt);
}

TEST_F(UILabelTest, AccessibilityDefaultsToTheText) {
    auto l = label("Upcoming visits");
    EXPECT_TRUE(l->isAccessibilityElement());
    EXPECT_EQ(l->accessibilityLabel(), "Upcoming visits");
    EXPECT_EQ(l->accessibilityTraits(), UIAccessibilityTraits::staticText);
    // An explicit label takes precedence over the text; until then the text is read out.
    l->setAccessibilityLabel("Visits");
    EXPECT_EQ(l->accessibilityLabel(), "Visits");
    EXPECT_FALSE(l->isUserInteractionEnabled());
}

TEST_F(UILabelTest, DynamicFontsFollowTheContentSizeCategory) {
    auto adjusting = label("Adjusts");
    adjusting->setFont(UIFont::preferredFont(UIFont::TextStyle::body));
    adjusting->setAdjustsFontForContentSizeCategory(true);
    auto fixed = label("Stays");
    fixed->setFont(UIFont::preferredFont(UIFont::TextStyle::body));
    auto root = make<UIView>();
    root->addSubview(adjusting);
    root->addSubview(fixed);
    // The labels have to be in the driver's view tree before the category changes; the run loop is
    // then run before the results are read.
    TestDriver driver(root);
    EXPECT_EQ(adjusting->font()->pointSize(), 17);
    const CGFloat before = adjusting->intrinsicContentSize().height;
    UIScreen::main().setPreferredContentSizeCategory(UIContentSizeCategory::accessibilityMedium);
    driver.runLoop();
    EXPECT_EQ(adjusting->font()->pointSize(), 28);
    EXPECT_GT(adjusting->intrinsicContentSize().height, before);
    // Without the adjusting flag a label keeps the font it was given, even a preferred one.
    EXPECT_EQ(fixed->font()->pointSize(), 17);
    EXPECT_EQ(UIFont::preferredFont(UIFont::TextStyle::caption1)->pointSize(), 22)
        << "new fonts read the screen";
}

TEST_F(UILabelTest, AutoLayoutGivesAWrappingLabelTheHeightOfItsSolvedWidth) {
    auto root = make<UIView>(CGRect(0, 0, 390, 844));
    auto wrapping = label(sentence, 0);
    wrapping->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(wrapping);
    // No height is constrained: the label has to supply it from the width of 150 that the
    // constraints give.
    NSLayoutConstraint::activate({wrapping->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 20),
                                  wrapping->topAnchor().constraintEqualTo(root->topAnchor(), 50),
                                  wrapping->widthAnchor().constraintEqualToConstant(150)});
    root->layoutIfNeeded();
    EXPECT_EQ(wrapping->frame(), CGRect(20, 50, 150, wrapping->sizeThatFits({150, 0}).height));
    EXPECT_GT(wrapping->frame().height(), 2 * lineHeight());
    EXPECT_FALSE(wrapping->isTruncated());
}

// A text of megabytes is cut before layout to what the label can show, so laying it out costs
// what a screenful does: the label shows its start (and, truncating at the head or middle, its
// end) with an ellipsis, and a label without a line limit stops at the screen's height.
TEST_F(UILabelTest, ALongTextIsCutToWhatTheLabelCanShowWithAnEllipsis) {
    // 1 << 20 is 1,048,576 characters without a place to break.
    const std::string unbroken(1 << 20, 'a');
    std::string spaced;
    while (spaced.size() < unbroken.size())
        spaced += "Appleseed ";
    struct Case {
        const char* name;
        // A reference, so the megabyte strings are not copied into the cases; they are declared
        // first and outlive them.
        const std::string& text;
        int lines;
        NSLineBreakMode mode;
    };
    const Case cases[] = {
        {"one line, truncating the tail", unbroken, 1, NSLineBreakMode::byTruncatingTail},
        {"two lines, truncating the head", spaced, 2, NSLineBreakMode::byTruncatingHead},
        {"one line, truncating the middle", spaced, 1, NSLineBreakMode::byTruncatingMiddle},
        {"no line limit, one long word", unbroken, 0, NSLineBreakMode::byWordWrapping},
        {"no line limit, words", spaced, 0, NSLineBreakMode::byWordWrapping},
    };
    const CGFloat screenHeight = UIScreen::main().bounds().height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = label(c.text, c.lines);
        l->setLineBreakMode(c.mode);
        // The frame takes the label's own measured height, so measuring and laying out must cut
        // the text alike.
        l->setFrame({0, 0, 358, l->sizeThatFits({358, 0}).height});
        EXPECT_LE(l->frame().height(), screenHeight);
        EXPECT_TRUE(l->isTruncated());
        const auto layout = l->currentLayout();
        if (c.lines > 0) {
            EXPECT_EQ(layout->lineCount(), c.lines);
        }
        // What was laid out: the text's start (and end), a few screenfuls at most, and the cut.
        const auto shown = layout->text();
        EXPECT_LT(shown.size(), 64u * 1024);
        EXPECT_NE(shown.find("\u2026"), std::string_view::npos);
        EXPECT_EQ(shown.substr(0, 16), std::string_view(c.text).substr(0, 16));
        // Cutting at the head or middle keeps the end of the text as well; the other two modes
        // used here keep just its start.
        if (c.mode != NSLineBreakMode::byTruncatingTail && c.mode != NSLineBreakMode::byWordWrapping) {
            EXPECT_TRUE(shown.ends_with(std::string_view(c.text).substr(c.text.size() - 16)));
        }
    }
}

// Short texts, and long ones that fit on the screen in characters narrower than a first guess
// (here squeezed by kern), are laid out whole.
TEST_F(UILabelTest, TextsThatFitAreNotCut) {
    auto l = label(sentence, 0);
    l->setFrame({0, 0, 150, 200});
    EXPECT_EQ(l->currentLayout()->text(), sentence);
    EXPECT_FALSE(l->isTruncated());

    const std::string narrow(6000, 'i');
    auto squeezed = make<UILabel>();
    squeezed->setNumberOfLines(0);
    squeezed->setAttributedText(NSAttributedString::make(narrow, {{Key::kern, -3.0}}));
    // Laid out directly, without the label's cutting, as the reference for the whole text's
    // height.
    const auto whole = TextLayout::make(*squeezed->attributedText(), {.width = 358});
    // If the text came near the screen's height, a cut would be legitimate and the checks below
    // would prove nothing; hence the 50 points to spare.
    ASSERT_LT(whole->size().height, UIScreen::main().bounds().height() - 50)
        << "the test's text fits the screen";
    squeezed->setFrame({0, 0, 358, squeezed->sizeThatFits({358, 0}).height});
    EXPECT_EQ(squeezed->currentLayout()->text(), narrow);
    EXPECT_FALSE(squeezed->isTruncated());
    EXPECT_EQ(squeezed->frame().height(), std::ceil(whole->size().height * 2) / 2);
}
