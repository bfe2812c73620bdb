/*
 * Drives a button through titles, control states, style changes and screen changes, and checks
 * that the title shown stays styled by the current layout. The caller's plain title goes in
 * through setTitle and comes out as an attributed title per state, which is made again when the
 * layout changes. CountingButton counts the hook calls, so the tests can tell a restyle from a
 * value that was merely stored.
 */
#include "Fixtures.h"
#include "Foundation/NotificationCenter.h"
#include "Typorum/Elements/TypographyButton.h"
#include "UIKit/NSParagraphStyle.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

using namespace Typorum;
using namespace TyporumTestFixtures;
using Key = UIKit::NSAttributedString::Key;
using State = UIKit::UIControl::State;
using UIKit::NSAttributedString;
using UIKit::UIFont;

namespace {

// Both overrides count first and then call the base, so the button under test still restyles
// itself like a plain TypographyButton.
class CountingButton : public TypographyButton {
public:
    using TypographyButton::TypographyButton;
    static inline int liveFonts = 0; // adjustFonts calls, also after the test dropped the button
    int fonts = 0, stateChanges = 0;
    void adjustFonts() override {
        ++fonts;
        ++liveFonts;
        TypographyButton::adjustFonts();
    }
    void buttonStateDidChange() override {
        ++stateChanges;
        TypographyButton::buttonStateDidChange();
    }
};

// Needs a non-empty string with a font at its first character; an attribute of another type makes
// std::get throw.
std::shared_ptr<UIFont> fontOf(const std::shared_ptr<NSAttributedString>& s) {
    return std::get<std::shared_ptr<UIFont>>(*s->attribute(Key::font, 0));
}

// Built during static initialization, before SetUp registers the app fonts, so making a style must
// not need an installed face.
const Typography upper = style().letterSpacing(1).textCase(Typography::TextCase::uppercase);

} // namespace

TEST_F(TypographyTest, ButtonTitlesPerStateKeepTheStyle) {
    auto button = UIKit::make<CountingButton>(upper);
    // The layout is there right after creation, before a title is set.
    ASSERT_TRUE(button->layout());
    EXPECT_EQ(*button->titleLabel()->font(), *button->layout()->font());
    EXPECT_EQ(*button->titleColor(State::normal), *UIKit::UIColor::label());

    button->setTitle("book", State::normal);
    button->setTitle("booked", State::selected);
    EXPECT_EQ(button->title(State::normal), std::nullopt); // stored only as an attributed title
    EXPECT_EQ(button->currentTitle(), "BOOK");
    EXPECT_EQ(std::get<double>(*button->attributedTitle(State::normal)->attribute(Key::kern, 0)), 1);

    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "BOOKED");
    EXPECT_EQ(*fontOf(button->currentAttributedTitle()), *button->layout()->font());
    button->setSelected(false);

    // Highlighted has no title of its own: it gets the normal title, styled, and the shown colour.
    button->setTitleColor(UIKit::UIColor::red(), State::normal);
    button->setHighlighted(true);
    EXPECT_EQ(button->attributedTitle(State::highlighted)->string(), "BOOK");
    EXPECT_EQ(*button->titleColor(State::highlighted), *UIKit::UIColor::red());

    // Same value: no state change.
    const int changes = button->stateChanges;
    button->setEnabled(true);
    EXPECT_EQ(button->stateChanges, changes);
    button->setEnabled(false);
    EXPECT_EQ(button->stateChanges, changes + 1);

    button->setTitle(std::nullopt, State::selected);
    EXPECT_EQ(button->attributedTitle(State::selected)->string(), "BOOK"); // falls back to normal
}

TEST_F(TypographyTest, ButtonRestylesAfterACategoryChangeFromTheCallersTitle) {
    auto button = UIKit::make<CountingButton>(upper);
    UIKit::TestDriver driver(button);
    button->setTitle("book", State::normal);
    // Set before the category change, so the restyle has to carry the alignment over into the new
    // paragraph style.
    button->setTextAlignment(UIKit::NSTextAlignment::center);
    UIKit::UIScreen::main().setPreferredContentSizeCategory(UIKit::UIContentSizeCategory::extraExtraLarge);
    const CGFloat scaled = button->layout()->font()->pointSize();
    EXPECT_GT(scaled, 16);
    EXPECT_EQ(fontOf(button->currentAttributedTitle())->pointSize(), scaled);
    const auto paragraph = std::get<std::shared_ptr<const UIKit::NSParagraphStyle>>(
        *button->currentAttributedTitle()->attribute(Key::paragraphStyle, 0));
    EXPECT_EQ(paragraph->alignment(), UIKit::NSTextAlignment::center);
    EXPECT_EQ(paragraph->lineBreakMode(), UIKit::NSLineBreakMode::byTruncatingTail);

    // Upper-casing touches only the shown title: a style without it brings back the caller's
    // "book".
    button->setTypography(style());
    EXPECT_EQ(button->currentTitle(), "book");

    // The count grows by one over the next two calls, and that one belongs to setTypography.
    const int fonts = button->fonts;
    button->setTypography(style().fixed());
    button->setMaximumPointSize(20); // fixed: stored, no new layout
    EXPECT_EQ(button->fonts, fonts + 1);
}

TEST_F(TypographyTest, ButtonStopsObservingWhenDestroyed) {
    // Shows whether the button's observer registration keeps it alive: the pointer must be expired
    // once the block ends.
    std::weak_ptr<CountingButton> weak;
    {
        auto button = UIKit::make<CountingButton>(style());
        weak = button;
        // Not in a window: only the screen's notification tells it.
        const int before = CountingButton::liveFonts;
        UIKit::UIScreen::main().setPreferredContentSizeCategory(UIKit::UIContentSizeCategory::extraSmall);
        // Exactly one call, so a single category change doesn't restyle the button twice.
        EXPECT_EQ(CountingButton::liveFonts, before + 1);
        EXPECT_LT(button->layout()->font()->pointSize(), 16);
    }
    EXPECT_TRUE(weak.expired());
    const int after = CountingButton::liveFonts;
    UIKit::UIScreen::main().setPreferredContentSizeCategory(UIKit::UIContentSizeCategory::extraLarge);
    // Posted by hand as well, so the check doesn't rest on the screen sending it.
    Foundation::NotificationCenter::defaultCenter().post(UIKit::UIContentSizeCategoryDidChangeNotification);
    EXPECT_EQ(CountingButton::liveFonts, after);
}
