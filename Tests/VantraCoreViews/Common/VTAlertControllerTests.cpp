/*
 * Shows alerts over a driven screen and checks their texts, button order, styles and handlers, and
 * what remains presented once a button is tapped. Each test builds its own screen, calls showAlert
 * with the controller that is to present, and lets the animations end before reading the visible
 * alert. Between them the tests cover an alert made from an exception, alerts with one or two
 * buttons, and texts that are absent on purpose.
 */
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Alert/VTAlertConstants.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace VantraCore;
using UIKit::UIAlertAction;

namespace {

struct AlertScreen {
    std::shared_ptr<UIKit::UIViewController> root = UIKit::make<UIKit::UIViewController>();
    // Must stay below root: members are initialised in declaration order, and the driver is built
    // from root.
    TestSupport::CheckedScreenDriver driver{root};

    std::shared_ptr<UIKit::UIAlertController> shown() {
        // showAlert may leave a presentation under way, so it is run to its end before the alert
        // is looked up.
        driver.finishAnimations();
        return driver.visibleAlert();
    }
};

} // namespace

TEST(VTAlertController, GenericErrorAlertIsTheSameForEveryError) {
    for (const std::exception& error :
         {static_cast<const std::exception&>(std::runtime_error("timeout")),
          static_cast<const std::exception&>(std::invalid_argument("bad bundle"))}) {
        // A new screen for each round, so the alert read below cannot be one left from the round
        // before.
        AlertScreen screen;
        VTAlertController::showAlert(screen.root, error);
        auto alert = screen.shown();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->preferredStyle(), UIKit::UIAlertController::Style::alert);
        EXPECT_EQ(alert->title(), "Error");
        EXPECT_EQ(alert->message(), "Something went wrong. Please try again.");
        ASSERT_EQ(alert->actions().size(), 1u);
        EXPECT_EQ(alert->actions()[0]->title(), "Ok") << "the text of \"OK\", capitalised";
        EXPECT_EQ(alert->actions()[0]->style(), UIAlertAction::Style::defaultStyle);
        EXPECT_TRUE(UIKit::sameColor(alert->view()->tintColor(), VantraColor::primary()));

        ASSERT_TRUE(screen.driver.tapAlertAction("Ok"));
        EXPECT_FALSE(screen.driver.visibleAlert());
        // Checked beside the driver's view of the screen, so the alert must also be gone from the
        // presenting controller.
        EXPECT_FALSE(screen.root->presentedViewController());
    }
}

TEST(VTAlertController, TwoButtonsInOrderWithTheirHandlers) {
    AlertScreen screen;
    // Both handlers write to one list, so comparing it whole shows that the right handler ran once
    // and the left one did not. Each entry joins the handler's side with the title of the action
    // it was given, which would expose a handler attached to the wrong button.
    std::vector<std::string> taps;
    VTAlertController::showAlert(
        screen.root, "Switch environment", "Use the test servers?",
        VTAlertController::ActionData{localized(VTAlertConstants::no), UIAlertAction::Style::cancel},
        VTAlertController::ActionData{localized(VTAlertConstants::yes), std::nullopt},
        [&taps](UIAlertAction& action) { taps.push_back("left " + action.title().value_or("")); },
        [&taps](UIAlertAction& action) { taps.push_back("right " + action.title().value_or("")); });
    auto alert = screen.shown();
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), "No");
    EXPECT_EQ(alert->actions()[0]->style(), UIAlertAction::Style::cancel);
    EXPECT_EQ(alert->actions()[1]->title(), "Yes");
    EXPECT_EQ(alert->actions()[1]->style(), UIAlertAction::Style::defaultStyle) << "absent style: default";
    ASSERT_TRUE(screen.driver.tapAlertAction("Yes"));
    EXPECT_EQ(taps, std::vector<std::string>{"right Yes"});
    EXPECT_FALSE(screen.driver.visibleAlert());
}

TEST(VTAlertController, AbsentTitlesAndMessage) {
    AlertScreen screen;
    VTAlertController::showAlert(
        screen.root, std::nullopt, std::nullopt, VTAlertController::ActionData{std::nullopt, std::nullopt},
        VTAlertController::ActionData{std::nullopt, UIAlertAction::Style::destructive});
    auto alert = screen.shown();
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->title()) << "an absent title given explicitly stays absent";
    EXPECT_FALSE(alert->message());
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), "Ok") << "left data without a title: the OK text";
    EXPECT_FALSE(alert->actions()[1]->title()) << "right data without a title: no title, not OK";
    EXPECT_EQ(alert->actions()[1]->style(), UIAlertAction::Style::destructive);
    // The call passes no handlers, so the action must report none.
    EXPECT_FALSE(alert->actions()[1]->handler());
}

// Closing the alert must not close the modal screen it was shown over.
TEST(VTAlertController, OkOverAPresentedScreenClosesOnlyTheAlert) {
    AlertScreen screen;
    auto modal = UIKit::make<UIKit::UIViewController>();
    screen.root->present(modal, false);
    // Lets the modal settle first, so that it is on screen when it has to present the alert
    // itself.
    screen.driver.finishAnimations();
    // The presenter is modal, not root, which gives the chain root, modal, alert. Both button
    // descriptions are absent, yet the alert still has an "Ok" button to tap.
    VTAlertController::showAlert(modal, VTAlertController::defaultTitle(), "Try again later.", std::nullopt,
                                 std::nullopt);
    ASSERT_TRUE(screen.shown());
    ASSERT_TRUE(screen.driver.tapAlertAction("Ok"));
    screen.driver.finishAnimations();
    EXPECT_FALSE(screen.driver.visibleAlert());
    // Root still presents modal and modal presents nothing, so just the last link of the chain was
    // removed.
    EXPECT_EQ(screen.root->presentedViewController(), modal);
    EXPECT_FALSE(modal->presentedViewController());
}
