/*
 * Checks the form controller in a simulated window: content layout, the insets made for the
 * keyboard, tapping outside a field, and release of the form. Hosted builds a form with one field,
 * shows it and runs the loop so that layout is finished before a test reads any frame. Keyboard
 * behaviour is driven in two ways, by posting notifications with chosen sizes and by focusing the
 * field so the simulated keyboard posts its own. The keyboard and the notification centre are
 * shared by all tests, so Hosted resets the keyboard on its way out.
 */
#include "Foundation/NotificationCenter.h"
#include "PlinthUI/Components/FormViewController.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITapGestureRecognizer.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

using namespace PlinthUI;
using namespace UIKit;
using Foundation::Notification;
using Foundation::NotificationCenter;

namespace {

class WideForm : public FormViewController {
public:
    NSDirectionalEdgeInsets contentInsets() const override { return {24, 20, 24, 20}; }
};

class FormWithoutTap : public FormViewController {
public:
    bool useTapOutsideRecognizer() const override { return false; }
};

// A form with one 100-point field, hosted as the window's root.
template <class Form = FormViewController> struct Hosted {
    // Members are built from top to bottom, so the driver exists before the form and the field and
    // is destroyed after them.
    TestDriver driver;
    std::shared_ptr<Form> form = make<Form>();
    std::shared_ptr<UITextField> field = make<UITextField>();

    Hosted() {
        // The field needs its superview first, because the edge helpers below pin to it by
        // default.
        form->contentView()->addSubview(field);
        constrainEdges(field, EdgeSets::notBottom());
        // Gives way when a subclass makes the content taller.
        constrainEdges(field, NSDirectionalRectEdge::bottom(), nullptr, NSLayoutRelation::equal, {},
                       UILayoutPriority::defaultHigh());
        constrain(field, DimensionAnchor::heightAnchor, 100);
        driver.window()->setRootViewController(form);
        driver.runLoop();
    }
    ~Hosted() {
        // A test may end with the field still focused; the reset keeps that keyboard from reaching
        // the next test.
        UIKeyboard::shared().reset();
        TestSupport::watchScreens(leaks, driver.window()); // freed once the test lets go
    }
    TestSupport::LeakCheck leaks;
};

// Describes a keyboard resting on the bottom of a 390 × 844 screen. A height of 336 puts its top
// edge at 844 - 336 = 508.
Notification::UserInfo keyboardInfo(CGFloat height) {
    return {{UIResponder::keyboardFrameEndUserInfoKey, CGRect{0, 844 - height, 390, height}},
            {UIResponder::keyboardAnimationDurationUserInfoKey, 0.25},
            {UIResponder::keyboardAnimationCurveUserInfoKey, 7}};
}

// Observers have run by the time post returns, so the tests can check the insets on the next line
// without running the loop.
void post(const Notification::Name& name, Notification::UserInfo info = {}) {
    NotificationCenter::defaultCenter().post(name, nullptr, std::move(info));
}

} // namespace

TEST(FormViewController, LaysTheContentBetweenTheMarginsAndSetsTheScrollHeight) {
    Hosted<> defaults;
    const auto margins = defaults.form->view()->layoutMarginsGuide()->layoutFrame();
    EXPECT_EQ(defaults.form->scrollView()->frame(), defaults.form->view()->bounds());
    EXPECT_EQ(defaults.form->contentView()->frame(), (CGRect{margins.origin.x, 16, margins.size.width, 100}));
    // The default inset of 16 above and below the 100-point field: 16 + 100 + 16 = 132.
    EXPECT_EQ(defaults.form->scrollView()->contentSize().height, 132);
    EXPECT_EQ(defaults.form->scrollView()->keyboardDismissMode(),
              UIScrollView::KeyboardDismissMode::interactive);

    Hosted<WideForm> wide;
    // The margins measured on the first form apply here too. The horizontal insets of 20 come on
    // top of them, taking 40 from the width.
    EXPECT_EQ(wide.form->contentView()->frame(),
              (CGRect{margins.origin.x + 20, 24, margins.size.width - 40, 100}));
    EXPECT_EQ(wide.form->scrollView()->contentSize().height, 148);
}

TEST(FormViewController, FitAndCompressToTheSafeArea) {
    Hosted<> hosted;
    const auto safeHeight = hosted.form->view()->safeAreaLayoutGuide()->layoutFrame().size.height;
    auto fit = hosted.form->fitContentToScreen();
    EXPECT_EQ(fit->relation(), NSLayoutRelation::greaterThanOrEqual);
    // The content must fill the safe height less the two default insets, 16 + 16 = 32.
    EXPECT_EQ(fit->constant(), -32);
    EXPECT_TRUE(fit->isActive());
    hosted.driver.runLoop();
    // The content grows past the field's fixed 100 points. That works because the field's bottom
    // pin has less than required priority and can give way.
    EXPECT_EQ(hosted.form->contentView()->frame().size.height, safeHeight - 32);
    // Switched off so that it does not act alongside the compressing constraint.
    fit->setActive(false);

    auto compress = hosted.form->compressContentToScreen(500);
    EXPECT_EQ(compress->relation(), NSLayoutRelation::equal);
    EXPECT_EQ(compress->priority(), 500);
    EXPECT_TRUE(compress->isActive());
}

TEST(FormViewController, KeyboardInsetsOnlyTheBottomAndRestoresIt) {
    Hosted<> hosted;
    const auto scroll = hosted.form->scrollView();
    // Starting from values other than zero shows that the top is left alone and that the bottom
    // returns to 5 rather than 0.
    scroll->setContentInset({10, 0, 5, 0});
    scroll->setScrollIndicatorInsets({10, 0, 5, 0});
    // The numbers below depend on this value, so the test stops here if it differs.
    ASSERT_EQ(scroll->safeAreaInsets().bottom, 34);

    post(UIResponder::keyboardWillShowNotification, keyboardInfo(336));
    // The safe area already covers 34 points of the keyboard, leaving 336 - 34 = 302. This
    // replaces the old bottom of 5 and is not added to it.
    EXPECT_EQ(scroll->contentInset(), (UIEdgeInsets{10, 0, 302, 0}));
    EXPECT_EQ(scroll->verticalScrollIndicatorInsets(), (UIEdgeInsets{10, 0, 302, 0}));

    post(UIResponder::keyboardWillChangeFrameNotification, keyboardInfo(20)); // a smaller keyboard
    // 20 - 34 would be -14; the inset stops at 0.
    EXPECT_EQ(scroll->contentInset().bottom, 0);
    post(UIResponder::keyboardWillChangeFrameNotification, keyboardInfo(400));
    EXPECT_EQ(scroll->contentInset().bottom, 366);

    post(UIResponder::keyboardWillShowNotification); // no details: nothing changes
    // Hiding is ignored too when the details are absent, so the inset stays at 400 - 34 = 366.
    post(UIResponder::keyboardWillHideNotification);
    EXPECT_EQ(scroll->contentInset().bottom, 366);

    post(UIResponder::keyboardWillHideNotification, keyboardInfo(336));
    // The restored bottom is the one from before the first show, not one of the values set while
    // the keyboard changed size.
    EXPECT_EQ(scroll->contentInset(), (UIEdgeInsets{10, 0, 5, 0}));
    EXPECT_EQ(scroll->verticalScrollIndicatorInsets(), (UIEdgeInsets{10, 0, 5, 0}));

    // The simulated keyboard, raised by the field itself.
    hosted.field->becomeFirstResponder();
    hosted.driver.runLoop();
    EXPECT_EQ(scroll->contentInset().bottom, UIKeyboard::height - 34);
    hosted.field->resignFirstResponder();
    hosted.driver.runLoop();
    EXPECT_EQ(scroll->contentInset(), (UIEdgeInsets{10, 0, 5, 0}));
}

TEST(FormViewController, NotificationDetailsAndTheirDefaults) {
    Notification full{UIResponder::keyboardWillShowNotification, nullptr, keyboardInfo(336)};
    EXPECT_EQ(KeyboardAvoidance::keyboardHeight(full), 336);
    EXPECT_EQ(KeyboardAvoidance::keyboardAnimationDuration(full), 0.25);
    // The curve number is moved up 16 bits, where UIKit's animation options keep the curve.
    EXPECT_EQ(static_cast<unsigned>(KeyboardAvoidance::keyboardAnimationOptions(full)), 7u << 16);
    Notification sparse{UIResponder::keyboardWillShowNotification, nullptr, {{"other", 1}}};
    EXPECT_EQ(KeyboardAvoidance::keyboardHeight(sparse), 0);
    // This equals the duration in keyboardInfo, but no duration was supplied here, so 0.25 is the
    // default.
    EXPECT_EQ(KeyboardAvoidance::keyboardAnimationDuration(sparse), 0.25);
    EXPECT_EQ(KeyboardAvoidance::keyboardAnimationOptions(sparse), UIViewAnimationOptions::none);
}

TEST(FormViewController, RegistersOnceAndUnregistersWhenDestroyed) {
    // Counts the calls and does not pass them on to the base class, so the scroll view's insets
    // stay untouched.
    struct Counting : KeyboardAvoidance {
        using KeyboardAvoidance::KeyboardAvoidance;
        int shows = 0;
        void keyboardWillShow(CGFloat, Foundation::TimeInterval, UIViewAnimationOptions) override { ++shows; }
    };
    auto scroll = make<UIScrollView>();
    auto counting = std::make_unique<Counting>(scroll);
    counting->setUpFormFunctionality();
    // Setting up has registered already. A second registration that added another observer would
    // make the count below 2.
    counting->registerKeyboardNotifications();
    post(UIResponder::keyboardWillShowNotification, keyboardInfo(336));
    EXPECT_EQ(counting->shows, 1);
    // Destroying the object has to remove its observers, or the next post would call into freed
    // memory.
    counting.reset();
    post(UIResponder::keyboardWillShowNotification, keyboardInfo(336)); // reaches nothing freed
    EXPECT_EQ(scroll->contentInset(), UIEdgeInsets{});

    // Configuring a form twice keeps one registration.
    Hosted<> hosted;
    hosted.form->keyboardAvoidance().registerKeyboardNotifications();
    EXPECT_TRUE(hosted.form->keyboardAvoidance().isRegistered());
}

TEST(FormViewController, TapOutsideEndsEditing) {
    {
        Hosted<> hosted;
        ASSERT_TRUE(hosted.form->tapOutsideGesture());
        // Editing must really have begun, or the final check would pass without the tap doing
        // anything.
        hosted.field->becomeFirstResponder();
        hosted.driver.runLoop();
        ASSERT_TRUE(hosted.field->isFirstResponder());
        // This point lies below the 100-point field at the top of the form.
        hosted.driver.tapAt({200, 400});
        hosted.driver.runLoop();
        EXPECT_FALSE(hosted.field->isFirstResponder());
    }
    {
        Hosted<FormWithoutTap> hosted;
        EXPECT_FALSE(hosted.form->tapOutsideGesture());
        hosted.field->becomeFirstResponder();
        // The same tap without the recognizer must leave the field focused.
        hosted.driver.tapAt({200, 400});
        hosted.driver.runLoop();
        EXPECT_TRUE(hosted.field->isFirstResponder());
    }
}

TEST(FormViewController, IsFreedWithItsWindow) {
    // A weak pointer does not keep the form alive. If the form, its gesture or its keyboard
    // handling held one another in a cycle, the pointer would not have expired after the block.
    std::weak_ptr<FormViewController> weak;
    {
        Hosted<> hosted;
        weak = hosted.form;
    }
    EXPECT_TRUE(weak.expired());
}
