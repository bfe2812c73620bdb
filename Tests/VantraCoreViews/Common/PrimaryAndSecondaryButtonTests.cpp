/*
 * Checks the primary and secondary buttons in both sizes: insets, identifiers, colours, borders,
 * text size and finally a picture. One helper builds a button by giving the type at creation and
 * the data record afterwards. A table of four cases, kind by size, feeds three of the tests. The
 * fixture registers the fonts before the first test, since heights and pixels depend on them.
 * Tests that change the shared main screen reset it before and after.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIScreen.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Modules/Common/Views/SecondaryButton.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using UIKit::sameColor;
using UIKit::UIColor;
using UIKit::UIControl;

namespace {

// One button of either kind and size with a title, as the screens make them.
std::shared_ptr<Typorum::TypographyButton> makeButton(bool primary, bool small, const std::string& title) {
    // Both branches return the common base class, so the tests can treat the two kinds alike. The
    // record holds just a title here, which leaves the colours at their defaults.
    if (primary) {
        auto button = UIKit::make<PrimaryButton>(small ? PrimaryButtonType::small : PrimaryButtonType::large);
        button->setButtonData(PrimaryButton::PrimaryButtonData{title});
        return button;
    }
    auto button =
        UIKit::make<SecondaryButton>(small ? SecondaryButtonType::small : SecondaryButtonType::large);
    button->setButtonData(SecondaryButton::SecondaryButtonData{title});
    return button;
}

// What one kind and size should look like. Colours are held by pointer but compared by value
// through `sameColor`.
struct ButtonCase {
    bool primary;
    bool small;
    const char* identifier;
    UIKit::UIEdgeInsets insets;
    std::shared_ptr<UIColor> titleColor;
    std::shared_ptr<UIColor> background;
    UIKit::CGFloat borderWidth;
};

// A function and not a global table, so the colours are fetched when a test asks and not during
// static initialisation. Insets run top, left, bottom, right. The secondary kind swaps the title
// and background colours of the primary and adds a border of 2.
std::vector<ButtonCase> buttonCases() {
    return {
        {true, false, "primaryButton-large", {10, 16, 10, 16}, UIColor::white(), VantraColor::primary(), 0},
        {true, true, "primaryButton-small", {6, 12, 6, 12}, UIColor::white(), VantraColor::primary(), 0},
        {false,
         false,
         "secondaryButton-large",
         {10, 16, 10, 16},
         VantraColor::primary(),
         UIColor::white(),
         2},
        {false, true, "secondaryButton-small", {6, 12, 6, 12}, VantraColor::primary(), UIColor::white(), 2},
    };
}

// Sizes and pixels are those of the app's own font.
class ActionButtons : public testing::Test {
protected:
    // Runs once for the whole suite, before its first test.
    static void SetUpTestSuite() { CoreTestSupport::registerAppFonts(); }
};

} // namespace

TEST_F(ActionButtons, KindAndSizeGiveInsetsIdentifierColoursBorderAndRadius) {
    for (const auto& c : buttonCases()) {
        SCOPED_TRACE(c.identifier);
        auto button = makeButton(c.primary, c.small, "Schedule");
        EXPECT_EQ(button->accessibilityIdentifier(), c.identifier);
        EXPECT_EQ(button->contentEdgeInsets(), c.insets);
        EXPECT_EQ(button->currentTitle(), "Schedule");
        EXPECT_TRUE(sameColor(button->currentTitleColor(), c.titleColor));
        EXPECT_TRUE(sameColor(button->backgroundColor(), c.background));
        EXPECT_EQ(button->layer()->borderWidth(), c.borderWidth);
        // Skipped for the primary kind, whose border has no width and so shows no colour.
        if (!c.primary) {
            EXPECT_EQ(button->layer()->borderColor(), VantraColor::primary()->cgColor());
        }
        EXPECT_EQ(button->layer()->cornerRadius(), 8);
        EXPECT_TRUE(button->clipsToBounds());
        // Fixed typography does not follow the user's text size, which the test at the largest
        // text size relies on.
        EXPECT_TRUE(button->typography().isFixed());
        EXPECT_EQ(button->contentHorizontalAlignment(), UIControl::ContentHorizontalAlignment::center);
        EXPECT_EQ(button->contentVerticalAlignment(), UIControl::ContentVerticalAlignment::center);
        // No size of its own: the title's line (20 points) plus the insets.
        EXPECT_DOUBLE_EQ(button->intrinsicContentSize().height, 20 + c.insets.top + c.insets.bottom);
        EXPECT_TRUE(button->accessibilityLabel() == "Schedule");
    }
}

TEST_F(ActionButtons, StateChangesKeepTitleColourAndBackground) {
    using Change = void (*)(UIControl&, bool);
    // The lambdas capture nothing, so they convert to plain function pointers. The first one
    // negates its argument, so that true means "in the named state" for all three.
    const std::pair<const char*, Change> changes[] = {
        {"disabled", [](UIControl& b, bool on) { b.setEnabled(!on); }},
        {"highlighted", [](UIControl& b, bool on) { b.setHighlighted(on); }},
        {"selected", [](UIControl& b, bool on) { b.setSelected(on); }},
    };
    for (const auto& c : buttonCases()) {
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(std::string(c.identifier) + " " + name);
            // A new button for each change, so the states never add up.
            auto button = makeButton(c.primary, c.small, "Done");
            change(*button, true);
            EXPECT_TRUE(sameColor(button->currentTitleColor(), c.titleColor));
            EXPECT_TRUE(sameColor(button->backgroundColor(), c.background));
            EXPECT_EQ(button->currentTitle(), "Done");
            // Leaving the state is checked too, because a colour could be restored wrongly on the
            // way back.
            change(*button, false);
            EXPECT_TRUE(sameColor(button->currentTitleColor(), c.titleColor));
            EXPECT_EQ(button->contentEdgeInsets(), c.insets);
        }
    }
}

// The record may change title and colours. Border width, radius and insets belong to the kind and
// size and must stay.
TEST_F(ActionButtons, DataRecordChangesTitleAndColoursOnly) {
    auto secondary = UIKit::make<SecondaryButton>(SecondaryButtonType::small);
    // Fields are given by name here, while the primary button below takes them by position.
    secondary->setButtonData(SecondaryButton::SecondaryButtonData{
        .title = "Reschedule", .titleColor = UIColor::black(), .borderColor = VantraColor::accent()});
    EXPECT_EQ(secondary->layer()->borderColor(), VantraColor::accent()->cgColor());
    EXPECT_TRUE(sameColor(secondary->currentTitleColor(), UIColor::black()));
    EXPECT_EQ(secondary->layer()->borderWidth(), 2);
    EXPECT_EQ(secondary->layer()->cornerRadius(), 8);
    EXPECT_EQ(secondary->contentEdgeInsets(), (UIKit::UIEdgeInsets{6, 12, 6, 12}));

    // Clearing the record keeps what it showed; the type is read only while building.
    secondary->setButtonData(std::nullopt);
    // Asks for large after a small button was built. The identifier still says small and the
    // insets stay at 6 and 12.
    secondary->setSecondaryButtonType(SecondaryButtonType::large);
    EXPECT_EQ(secondary->currentTitle(), "Reschedule");
    EXPECT_EQ(secondary->layer()->borderColor(), VantraColor::accent()->cgColor());
    EXPECT_EQ(secondary->accessibilityIdentifier(), "secondaryButton-small");
    EXPECT_EQ(secondary->contentEdgeInsets(), (UIKit::UIEdgeInsets{6, 12, 6, 12}));

    auto primary = UIKit::make<PrimaryButton>(PrimaryButtonType::large);
    EXPECT_FALSE(primary->currentTitle()) << "no title until data or a title is given";
    // The colour in third place becomes the primary button's background, where the secondary kind
    // has its border colour.
    primary->setButtonData(
        PrimaryButton::PrimaryButtonData{"Log out", UIColor::black(), VantraColor::accent()});
    primary->setButtonData(std::nullopt);
    // The same late change in the other direction: the button keeps the large insets of 10 and 16.
    primary->setPrimaryButtonType(PrimaryButtonType::small);
    EXPECT_EQ(primary->currentTitle(), "Log out");
    EXPECT_TRUE(sameColor(primary->backgroundColor(), VantraColor::accent()));
    EXPECT_EQ(primary->accessibilityIdentifier(), "primaryButton-large");
    EXPECT_EQ(primary->contentEdgeInsets(), (UIKit::UIEdgeInsets{10, 16, 10, 16}));
}

TEST_F(ActionButtons, TitleKeepsItsSizeAtTheLargestTextSize) {
    auto& screen = UIKit::UIScreen::main();
    // The main screen is shared by all tests in the process, so the reference size is taken from a
    // known state and the screen is reset again at the end.
    screen.reset();
    auto regular = makeButton(true, false, "Apply")->intrinsicContentSize();
    screen.setPreferredContentSizeCategory(UIKit::UIContentSizeCategory::accessibilityExtraExtraExtraLarge);
    // Built after the change, so a font chosen while building would already be the larger one.
    auto button = makeButton(true, false, "Apply");
    UIKit::TestDriver driver(button);
    // Runs the loop before measuring, so that an update arriving later would be noticed as well.
    driver.runLoop();
    EXPECT_EQ(button->intrinsicContentSize(), regular);
    screen.reset();
}

TEST_F(ActionButtons, GoldenScreenshot) {
    auto& screen = UIKit::UIScreen::main();
    screen.reset();
    // Two pixels per point, so the root of 390 by 250 gives a picture of 780 by 500.
    screen.setScale(2);
    auto root = UIKit::make<UIKit::UIView>(UIKit::CGRect(0, 0, 390, 250));
    root->setBackgroundColor(VantraColor::white());
    // Buttons are stacked with gaps of 8. Heights of 40, 32, 40 and 32 put them at 16, 64, 104 and
    // 152. The disabled one follows at 192 and ends at 232, inside the root's 250.
    UIKit::CGFloat y = 16;
    for (const auto& c : buttonCases()) {
        auto button = makeButton(c.primary, c.small, c.small ? "Call" : "Schedule appointment");
        const auto size = button->intrinsicContentSize();
        // Small buttons keep their own width. Large ones fill the row, 390 less 16 at each side.
        button->setFrame({16, y, c.small ? size.width : 358, size.height});
        root->addSubview(button);
        y += size.height + 8;
    }
    // Added so that the picture also fixes how a disabled button looks.
    auto disabled = makeButton(true, false, "Disabled");
    disabled->setEnabled(false);
    disabled->setFrame({16, y, 170, disabled->intrinsicContentSize().height});
    root->addSubview(disabled);
    UIKit::TestDriver driver(root);
    // Lays out the titles before the picture is taken.
    driver.runLoop();
    auto shot = UIKit::ViewRenderer::render(*root);
    auto match = UIKit::TestDriver::compare(shot.get(), TestSupport::sourceDirectory() /
                                                            "Tests/VantraCoreViews/golden/ActionButtons.png");
    EXPECT_TRUE(match.matches) << match.message;
    // Takes back the scale, so that later tests do not inherit it.
    screen.reset();
}
