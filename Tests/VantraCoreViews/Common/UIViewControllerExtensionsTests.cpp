/*
 * Runs three helpers against live UIKit objects and checks what they leave behind: a tap that ends
 * editing, a child controller placed in a container, and an icon area at the left of a text field.
 * The first two tests hand a root controller to a checked screen driver and run its loop before
 * reading frames and parents. The form's counted button shows that a touch got through, and the
 * recording child shows which parent it was told of. The icon test needs no screen, since it reads
 * the field's properties directly.
 */
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIViewController.h"
#include "VantraCore/Utilities/Extensions/UITextFieldExtensions.h"
#include "VantraCore/Utilities/Extensions/UIViewControllerExtensions.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// A form: a field and a button, with taps ending editing.
class FormScreen : public UIKit::UIViewController {
public:
    std::shared_ptr<UIKit::UITextField> field = UIKit::make<UIKit::UITextField>();
    std::shared_ptr<UIKit::UIButton> button = UIKit::UIButton::make();
    int buttonTaps = 0;
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        field->setFrame({16, 120, 358, 44});
        field->setAccessibilityIdentifier("field");
        button->setFrame({16, 200, 120, 44});
        button->setTitle("Search", UIKit::UIControl::State::normal);
        button->setAccessibilityIdentifier("search");
        // Captures a plain this: the screen owns the button, so a strong pointer kept in the
        // button's action would form a cycle.
        button->addAction([this] { ++buttonTaps; }, UIKit::UIControl::Event::touchUpInside);
        view()->addSubview(field);
        view()->addSubview(button);
        listenForKeyboardDismiss(*this);
    }
};

class DidMoveRecorder : public UIKit::UIViewController {
public:
    std::weak_ptr<UIKit::UIViewController> movedTo; // weak: the parent holds this child
    void didMove(const std::shared_ptr<UIKit::UIViewController>& toParent) override {
        UIViewController::didMove(toParent);
        movedTo = toParent;
    }
};

} // namespace

TEST(ListenForKeyboardDismiss, TapHidesTheKeyboardAndStillReachesTheButton) {
    auto screen = UIKit::make<FormScreen>();
    TestSupport::CheckedScreenDriver driver(screen);
    driver.runLoop();

    ASSERT_TRUE(driver.tap("field"));
    ASSERT_TRUE(screen->field->isFirstResponder());
    // The point is outside both controls: the field ends at y 164, the button at x 136 and y 244.
    driver.tapAt({300, 400}); // empty space above the keyboard
    driver.runLoop();
    EXPECT_FALSE(screen->field->isFirstResponder());

    // The field must be focused again, because the tap on empty space ended editing and the check
    // after the button's tap would otherwise pass for nothing.
    ASSERT_TRUE(driver.tap("field"));
    ASSERT_TRUE(screen->field->isFirstResponder());
    ASSERT_TRUE(driver.tap("search"));
    EXPECT_FALSE(screen->field->isFirstResponder());
    EXPECT_EQ(screen->buttonTaps, 1) << "the tap does not cancel the button's touch";
}

TEST(AddAsChild, ChildFillsTheContainer) {
    auto parent = UIKit::make<UIKit::UIViewController>();
    TestSupport::CheckedScreenDriver driver(parent);
    auto container = UIKit::UIView::make({20, 100, 300, 200});
    parent->view()->addSubview(container);
    auto child = UIKit::make<DidMoveRecorder>();
    addAsChild(*parent, child, container);
    driver.runLoop();
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(child->movedTo.lock(), parent);
    EXPECT_EQ(child->view()->superview(), container);
    EXPECT_EQ(child->view()->frame(), (UIKit::CGRect{0, 0, 300, 200}));
    // A second size tells a child that follows its container from one given a fixed frame. The
    // child's origin stays 0, 0 wherever the container moves, because a frame is measured in the
    // superview's coordinates.
    container->setFrame({0, 0, 390, 500});
    driver.runLoop();
    EXPECT_EQ(child->view()->frame(), (UIKit::CGRect{0, 0, 390, 500}));
}

TEST(LeftView, IconSitsTwelvePointsInAndAlwaysShows) {
    auto field = UIKit::make<UIKit::UITextField>();
    leftView(*field, UIKit::UIImage::make());
    // Holding the first area keeps its address from being reused, so the inequality below really
    // means a new view.
    auto earlier = field->leftView();
    leftView(*field, UIKit::UIImage::make());
    auto area = field->leftView();
    ASSERT_TRUE(area);
    EXPECT_NE(area, earlier) << "replaces the earlier left view";
    EXPECT_EQ(field->leftViewMode(), UIKit::UITextField::ViewMode::always);
    EXPECT_EQ(area->frame(), (UIKit::CGRect{0, 0, 36, 44}));
    ASSERT_EQ(area->subviews().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<UIKit::UIImageView>(area->subviews()[0]));
    // The icon is centred in height, (44 - 20) / 2 = 12, and leaves 36 - 12 - 20 = 4 points at its
    // right.
    EXPECT_EQ(area->subviews()[0]->frame(), (UIKit::CGRect{12, 12, 20, 20}));
}
