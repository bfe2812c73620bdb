/*
 * Checks a label that keeps the caller's text, styles it through a layout, and styles it again
 * when the typography, a size cap or the screen's traits change. Tests that change the screen use
 * hosted(), which loads a CountingLabel into the fixture's driver. The hook counters separate
 * font, colour and breakpoint changes, and the last test covers the declarative wrapper, which
 * makes or updates such a label from plain values.
 */
#include "Fixtures.h"
#include "Typorum/Elements/TextStyleLabel.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/NSParagraphStyle.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIFont.h"

using namespace Typorum;
using namespace TyporumTestFixtures;
using Key = UIKit::NSAttributedString::Key;
using UIKit::NSAttributedString;
using UIKit::UIFont;

namespace {

// Counts the hooks a subclass gets.
class CountingLabel : public TypographyLabel {
public:
    using TypographyLabel::TypographyLabel;
    // adjustFonts forwards to the base while the other two only count, so whatever the base does
    // in those two is left out here.
    int fonts = 0, colors = 0, breakpoints = 0;
    void adjustFonts() override {
        ++fonts;
        TypographyLabel::adjustFonts();
    }
    void adjustColors() override { ++colors; }
    void adjustBreakpoint() override { ++breakpoints; }
};

std::shared_ptr<UIFont> fontAt(const NSAttributedString& s, UIKit::NSUInteger location) {
    return std::get<std::shared_ptr<UIFont>>(*s.attribute(Key::font, location));
}

class TypographyLabelTest : public TypographyTest {
protected:
    // Hosted in a window so trait changes of the screen reach it.
    std::shared_ptr<CountingLabel> hosted(Typography typography) {
        auto label = UIKit::make<CountingLabel>(std::move(typography));
        driver_.load(label);
        return label;
    }
    // A member, so the driver outlives hosted() and is still there when TearDown resets the
    // screen.
    UIKit::TestDriver driver_;
};

} // namespace

TEST_F(TypographyLabelTest, StylesPlainTextThroughTheLayout) {
    auto label = UIKit::make<TypographyLabel>(style().textCase(Typography::TextCase::uppercase));
    ASSERT_TRUE(label->layout());
    // Compares pointers: the label hands out the layout's own font object. The font in the styled
    // text is compared by value further down.
    EXPECT_EQ(label->font(), label->layout()->font());
    EXPECT_EQ(label->text(), std::nullopt);

    label->setText("new visit");
    EXPECT_EQ(label->text(), "NEW VISIT");
    const auto& styled = *label->attributedText();
    EXPECT_EQ(*fontAt(styled, 0), *label->layout()->font());
    const auto paragraph =
        std::get<std::shared_ptr<const UIKit::NSParagraphStyle>>(*styled.attribute(Key::paragraphStyle, 0));
    EXPECT_EQ(paragraph->minimumLineHeight(), label->layout()->lineHeight());
    EXPECT_EQ(std::get<double>(*styled.attribute(Key::baselineOffset, 0)), label->layout()->baselineOffset());

    // Clearing the text removes the attributed text as well, instead of leaving an empty styled
    // string.
    label->setText(std::nullopt);
    EXPECT_EQ(label->attributedText(), nullptr);
    EXPECT_EQ(label->text(), std::nullopt);
}

TEST_F(TypographyLabelTest, RestylesFromTheCallersTextAfterACategoryChange) {
    auto label = hosted(style().textCase(Typography::TextCase::uppercase));
    label->setText("new visit");
    const CGFloat before = label->layout()->font()->pointSize();

    UIKit::UIScreen::main().setPreferredContentSizeCategory(
        UIKit::UIContentSizeCategory::extraExtraExtraLarge);
    EXPECT_GT(label->layout()->font()->pointSize(), before);
    EXPECT_EQ(fontAt(*label->attributedText(), 0)->pointSize(), label->layout()->font()->pointSize());

    // A style without case change shows the caller's text again, not the upper-cased one.
    label->setTypography(style());
    EXPECT_EQ(label->text(), "new visit");
}

TEST_F(TypographyLabelTest, MultiRunAttributedTextPicksUpTheNewFont) {
    auto label = hosted(style());
    auto text = UIKit::NSMutableAttributedString::make("Dr. ");
    text->append(NSAttributedString("Anna", {{Key::foregroundColor, UIKit::UIColor::red()}}));
    label->setAttributedText(text);
    // "Dr. " takes indices 0 to 3, so index 5 lies in the second run, which came with a colour but
    // no font. The style's 16 points must reach it too.
    EXPECT_EQ(fontAt(*label->attributedText(), 5)->pointSize(), 16);

    UIKit::UIScreen::main().setPreferredContentSizeCategory(
        UIKit::UIContentSizeCategory::accessibilityMedium);
    const CGFloat scaled = label->layout()->font()->pointSize();
    EXPECT_GT(scaled, 16);
    EXPECT_EQ(fontAt(*label->attributedText(), 0)->pointSize(), scaled);
    EXPECT_EQ(fontAt(*label->attributedText(), 5)->pointSize(), scaled);
    EXPECT_EQ(label->attributedText()->string(), "Dr. Anna");

    // The alignment is restyled into the attributed text; the same value again changes nothing.
    const int fonts = label->fonts;
    label->setTextAlignment(UIKit::NSTextAlignment::right);
    const auto paragraph = std::get<std::shared_ptr<const UIKit::NSParagraphStyle>>(
        *label->attributedText()->attribute(Key::paragraphStyle, 5));
    EXPECT_EQ(paragraph->alignment(), UIKit::NSTextAlignment::right);
    // The new alignment went into the text without another adjustFonts call.
    EXPECT_EQ(label->fonts, fonts);
}

TEST_F(TypographyLabelTest, HooksAndRegenerationRules) {
    auto label = hosted(style());
    // A virtual call from the base constructor wouldn't reach CountingLabel, so these first calls
    // come after construction.
    EXPECT_EQ(label->fonts, 1);
    EXPECT_EQ(label->colors, 1);
    EXPECT_EQ(label->breakpoints, 1);

    label->setTypography(label->typography()); // an equal value still regenerates
    EXPECT_EQ(label->fonts, 2);
    label->setMaximumPointSize(20);
    label->setMaximumPointSize(20);
    // The first cap of 20 brings the count from 2 to 3; the second is equal and adds nothing.
    EXPECT_EQ(label->fonts, 3);

    UIKit::UITraitCollection dark;
    dark.setUserInterfaceStyle(UIKit::UIUserInterfaceStyle::dark);
    UIKit::UIScreen::main().setTraitCollection(dark);
    EXPECT_EQ(label->fonts, 3);
    EXPECT_EQ(label->colors, 2);
    UIKit::UIScreen::main().setBoldTextEnabled(true);
    EXPECT_EQ(label->fonts, 4);
    EXPECT_EQ(label->layout()->font()->fontName(), "SFPro-Medium");
    UIKit::UITraitCollection rotated;
    rotated.setVerticalSizeClass(UIKit::UIUserInterfaceSizeClass::compact);
    UIKit::UIScreen::main().setTraitCollection(rotated);
    EXPECT_EQ(label->breakpoints, 2);
    // The rotated traits don't mention the Bold Text set on the screen before, yet the font count
    // stays at 4.
    EXPECT_EQ(label->fonts, 4);

    // A fixed style stores caps without regenerating; the next regeneration uses them.
    label->setTypography(style().fixed());
    label->setMaximumScaleFactor(1.2);
    // The fifth call belongs to setTypography; the cap after it is stored and can be read back.
    EXPECT_EQ(label->fonts, 5);
    EXPECT_EQ(label->maximumScaleFactor(), 1.2);
}

TEST_F(TypographyLabelTest, DeclarativeWrapperConfiguresAfterItsOwnSteps) {
    // A null configuration closure is allowed and leaves the wrapper's own values in place.
    TypographyLabelRepresentable plain{"Hello", style(), nullptr};
    auto label = plain.makeUIView();
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_EQ(label->contentCompressionResistancePriority(UIKit::NSLayoutConstraintAxis::horizontal), 250);
    EXPECT_EQ(label->contentCompressionResistancePriority(UIKit::NSLayoutConstraintAxis::vertical), 250);

    int configured = 0;
    TextStyleLabel view("Hello", style(), [&](TypographyLabel& l) {
        ++configured;
        l.setNumberOfLines(0);
    });
    const auto body = view.body();
    EXPECT_FALSE(body.horizontal);
    EXPECT_TRUE(body.vertical);
    auto hostedLabel = body.content.makeUIView();
    // The closure's 0, which in UIKit means no line limit, wins over the wrapper's 1 because the
    // closure runs later.
    EXPECT_EQ(hostedLabel->numberOfLines(), 0);
    // A third value shows that the update runs the closure again and puts 0 back.
    hostedLabel->setNumberOfLines(3);
    view.text = "Bye";
    view.typography = style().fontSize(20);
    view.body().content.updateUIView(*hostedLabel);
    // Once for makeUIView and once for updateUIView; building a body doesn't run the closure.
    EXPECT_EQ(configured, 2);
    EXPECT_EQ(hostedLabel->numberOfLines(), 0);
    EXPECT_EQ(hostedLabel->text(), "Bye");
    EXPECT_EQ(hostedLabel->typography().fontSize(), 20);
}
