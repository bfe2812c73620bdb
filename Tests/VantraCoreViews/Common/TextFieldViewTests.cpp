// The titled text field: its 76-point build with the idle border, immediate notices for the
// owner's text, one delayed notice per keystroke, the editing and idle borders, and a box that
// takes no touches when not editable.

#include "Foundation/Clock.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIViewController.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Views/TextFieldView/TextFieldView.h"
#include "VantraCore/Modules/Common/Views/TextFieldView/TextFieldViewDelegate.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using VantraCore::TextFieldView;
using VantraCore::VantraColor;

// Counts and logs what the view tells its delegate. Form holds the strong reference the tests
// drop, so resetting it shows whether the view keeps another.
class Owner : public VantraCore::TextFieldViewDelegate {
public:
    // (text, virtual time) of each change notice.
    std::vector<std::pair<std::string, double>> changes;
    int began = 0, returned = 0;
    void didChangeText(TextFieldView&, const std::string& text) override {
        // Stamped on delivery, not when the key is typed, so subtracting a start time gives the
        // delay of the notice.
        changes.push_back({text, Foundation::Clock::current()->now()});
    }
    void textFieldViewDidBeginEditing(TextFieldView&) override { ++began; }
    void textFieldViewDidReturn(TextFieldView&) override { ++returned; }
};

// Depth-first search that tests the root before its children and returns null when nothing
// matches. The root itself must not be null.
template <class T> std::shared_ptr<T> firstOf(const std::shared_ptr<UIView>& root) {
    if (auto match = std::dynamic_pointer_cast<T>(root))
        return match;
    for (const auto& child : root->subviews())
        if (auto match = firstOf<T>(child))
            return match;
    return nullptr;
}

// Puts the view on a screen with a listening owner. The driver is declared after the screen
// because it is built from it, and so it is also destroyed first.
struct Form {
    std::shared_ptr<TextFieldView> view = make<TextFieldView>();
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<UIViewController> screen = std::make_shared<UIViewController>();
    TestSupport::CheckedScreenDriver driver{screen};
    Form() {
        screen->view()->addSubview(view);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Only the top and the sides are pinned. The height is left to the view's own constraints,
        // which is what lets a test measure it.
        NSLayoutConstraint::activate({
            view->topAnchor().constraintEqualTo(screen->view()->safeAreaLayoutGuide()->topAnchor()),
            view->leadingAnchor().constraintEqualTo(screen->view()->leadingAnchor()),
            view->trailingAnchor().constraintEqualTo(screen->view()->trailingAnchor()),
        });
        // Set before the first run of the loop, so a notice sent while the view first lays out
        // would land in the owner's log.
        view->setDelegate(owner);
        driver.runLoop();
    }
    // Searched anew on each call. box() uses the result at once, so the field must exist.
    std::shared_ptr<UITextField> field() const { return firstOf<UITextField>(view); }
    // The bordered box around the field.
    std::shared_ptr<UIView> box() const { return field()->superview(); }
    double now() const { return Foundation::Clock::current()->now(); }
};

TEST(TextFieldViewTest, AFreshViewIsSeventySixPointsHighWithTheIdleBorderAndTellsNobody) {
    Form form;
    EXPECT_EQ(form.view->frame().height(), 24 + 4 + 48);
    // The box starts at 24 + 4 = 28, under the other two parts of the height, and 16 points in
    // from each side leaves 390 - 32 = 358.
    EXPECT_EQ(form.box()->frame(), (CGRect{16, 28, 390 - 32, 48}));
    EXPECT_EQ(form.box()->layer()->borderColor(), VantraColor::greyDark()->cgColor());
    EXPECT_EQ(form.box()->layer()->borderWidth(), 1);
    EXPECT_EQ(form.box()->layer()->cornerRadius(), 8);
    // The property still reads clear while the layer already draws dark grey, so it does not
    // mirror the border on screen.
    EXPECT_EQ(form.view->textFieldBoarderColor()->cgColor(), UIColor::clear()->cgColor());
    // An absent text and an empty one both pass here.
    EXPECT_EQ(firstOf<UILabel>(form.view)->text().value_or(""), "");
    EXPECT_EQ(form.field()->placeholder().value_or(""), "");
    EXPECT_EQ(form.field()->returnKeyType(), UIReturnKeyType::done);
    EXPECT_TRUE(form.owner->changes.empty());

    form.view->setFloatingPlaceholder("Email");
    form.view->setPlaceholder("name@example.com");
    EXPECT_TRUE(form.driver.findText("Email"));
    EXPECT_EQ(form.field()->placeholder(), "name@example.com");
}

TEST(TextFieldViewTest, TheOwnersTextIsShownAndReportedAtOnceEveryTime) {
    Form form;
    form.view->setText("Boston");
    // The same text a second time still counts as a change: the notices are not filtered for
    // equality.
    form.view->setText("Boston");
    EXPECT_EQ(form.field()->text(), "Boston");
    ASSERT_EQ(form.owner->changes.size(), 2u);
    // Exact equality of the times works because the notice goes out during the call, with no delay
    // on the virtual clock.
    EXPECT_EQ(form.owner->changes[1], (std::pair<std::string, double>{"Boston", form.now()}));
}

TEST(TextFieldViewTest, EachKeystrokeIsReportedOnceTwoTenthsOfASecondLaterWithTheTextThen) {
    Form form;
    ASSERT_TRUE(form.driver.tap(form.field()));
    // Read after the tap, so any time the tap takes is not counted in the delays.
    const double start = form.now();
    for (const char* key : {"a", "b", "c"}) { // at 0, 0.05 and 0.1 s
        ASSERT_TRUE(form.driver.type(key));
        form.driver.advance(0.05);
    }
    form.driver.advance(0.04); // 0.19 s
    EXPECT_TRUE(form.owner->changes.empty());
    form.driver.advance(0.02); // 0.21 s: the first keystroke's notice, with the text of then
    ASSERT_EQ(form.owner->changes.size(), 1u);
    // The notice for "a" carries "abc": the text is read when the notice fires, not when its key
    // was typed.
    EXPECT_EQ(form.owner->changes[0].first, "abc");
    // Now 0.26 s, past the second notice due at 0.05 + 0.2 = 0.25 s. The next step reaches 0.31 s
    // and passes the third, due at 0.3 s.
    form.driver.advance(0.05);
    EXPECT_EQ(form.owner->changes.size(), 2u);
    form.driver.advance(0.05);
    EXPECT_EQ(form.owner->changes.size(), 3u);
    form.driver.advance(1);
    EXPECT_EQ(form.owner->changes.size(), 3u) << "one notice per keystroke, none merged or repeated";
    // Keystroke i is typed at 0.05 × i, so the notices are due at 0.2, 0.25 and 0.3 s. The
    // tolerance absorbs rounding in the summed steps.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(form.owner->changes[i].second - start, 0.05 * double(i) + 0.2, 1e-6) << i;
    EXPECT_EQ(form.view->text(), "") << "typing leaves the owner's text alone";
}

TEST(TextFieldViewTest, EditingShowsTheAccentBorderAndReturnEndsEditingWithTheIdleOne) {
    Form form;
    // With no editing under way, a colour set by the caller reaches the layer at once.
    form.view->setTextFieldBoarderColor(VantraColor::primary());
    EXPECT_EQ(form.box()->layer()->borderColor(), VantraColor::primary()->cgColor());
    EXPECT_EQ(form.box()->layer()->borderWidth(), 1);

    ASSERT_TRUE(form.driver.tap(form.field()));
    EXPECT_EQ(form.owner->began, 1);
    EXPECT_EQ(form.box()->layer()->borderColor(), VantraColor::accent()->cgColor());
    EXPECT_EQ(form.box()->layer()->borderWidth(), 2);

    ASSERT_TRUE(form.driver.pressReturn());
    EXPECT_EQ(form.owner->returned, 1);
    EXPECT_FALSE(form.field()->isFirstResponder());
    // The idle border comes back in dark grey, not in the primary colour set at the start: ending
    // an edit does not restore the caller's colour.
    EXPECT_EQ(form.box()->layer()->borderColor(), VantraColor::greyDark()->cgColor());
    EXPECT_EQ(form.box()->layer()->borderWidth(), 1);
}

TEST(TextFieldViewTest, ABoxThatIsNotEditableTakesNoTouches) {
    Form form;
    form.view->setIsEditable(false);
    // The result of the tap is not checked. What counts is that the field gains no focus and the
    // owner hears nothing.
    form.driver.tap(form.field());
    EXPECT_FALSE(form.field()->isFirstResponder());
    EXPECT_EQ(form.owner->began, 0);
    // The same tap works once the flag is back on, so the refusal above came from the flag alone.
    form.view->setIsEditable(true);
    EXPECT_TRUE(form.driver.tap(form.field()));
    EXPECT_TRUE(form.field()->isFirstResponder());
}

TEST(TextFieldViewTest, APendingNoticeReachesNoOwnerThatWentAway) {
    Form form;
    ASSERT_TRUE(form.driver.tap(form.field()));
    ASSERT_TRUE(form.driver.type("x"));
    std::weak_ptr<Owner> gone = form.owner;
    form.owner.reset();
    // Expiring here, with the notice still waiting, shows that neither the view nor the pending
    // notice keeps the owner alive.
    EXPECT_TRUE(gone.expired());
    form.driver.advance(0.3); // the notice runs with nobody to tell
    EXPECT_EQ(form.field()->text(), "x");
}

} // namespace
