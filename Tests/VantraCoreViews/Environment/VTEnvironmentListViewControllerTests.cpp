#include "AppTestSupport/ShellTestSupport.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewDataSource.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListCoordinator.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListViewController.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListViewodel.h"
#include "VantraCore/Utilities/Storage/UserDefaultsExtensions.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// The sign-in screen below the list: it hides the bar of the stack, as sign-in does.
class SignInStandIn : public UIKit::UIViewController {
public:
    // This runs again when the list above is popped, which is how the bar comes to be hidden after
    // a return. The screen has to be inside a navigation controller, since the pointer is used
    // unchecked.
    void viewWillAppear(bool animated) override {
        UIViewController::viewWillAppear(animated);
        navigationController()->setNavigationBarHidden(true, animated);
    }
};

// The bar look the app sets before it shows sign-in, for bars made while it lives; the look
// before is put back.
class ScopedSignedOutLook {
public:
    // The two members below are initialised before this body runs, so they already hold the old
    // look when setupAppearance replaces it. The coordinator is a temporary, and only the
    // appearance it set remains.
    ScopedSignedOutLook() {
        std::make_shared<VTAppCoordinator>(UIKit::make<UIKit::UIWindow>(),
                                           std::make_shared<ShellTestSupport::FakeSignInClient>())
            ->setupAppearance(false);
    }
    ~ScopedSignedOutLook() {
        UIKit::UINavigationBar::appearance() = bars_;
        UIKit::UIBarButtonItem::appearance() = buttons_;
    }

private:
    // Held by value: a reference would follow the change made in the constructor, and there would
    // be nothing to put back.
    const UIKit::UINavigationBar::Appearance bars_ = UIKit::UINavigationBar::appearance();
    const UIKit::UIBarButtonItem::Appearance buttons_ = UIKit::UIBarButtonItem::appearance();
};

// The list opened on a sign-in stack, with fresh user defaults and prod current.
class EnvironmentListTest : public ::testing::Test {
protected:
    // Setting the environment here leaves the stored value empty, which the tests expecting
    // nullopt rely on. The fixture keeps no reference to the coordinator; a test that needs it
    // asks the screen. The screen is null if anything but the list ends up on top.
    EnvironmentListTest() : driver(navigationController) {
        setCurrentEnvironment(Environment::prod);
        driver.finishAnimations();
        std::make_shared<VTEnvironmentListCoordinator>(navigationController)->start();
        driver.finishAnimations();
        screen = std::dynamic_pointer_cast<VTEnvironmentListViewController>(
            navigationController->topViewController());
    }
    ~EnvironmentListTest() override { setCurrentEnvironment(previous_); }

    std::optional<std::string> stored() { return environment(hub.defaults.defaults()); }
    // Compares the object and not its type, so after the list is opened again the screen member
    // has to be pointed at the new one first.
    bool showsList() const { return navigationController->topViewController() == screen; }

    ShellTestSupport::ScopedHub hub; // the app's font and fresh defaults
    // Declared before the navigation controller, so that its bar is made with this look in place.
    ScopedSignedOutLook look;
    // Read during member initialisation, before the constructor body makes prod current.
    const Environment previous_ = currentEnvironment();
    std::shared_ptr<SignInStandIn> signIn = UIKit::make<SignInStandIn>();
    std::shared_ptr<UIKit::UINavigationController> navigationController =
        UIKit::make<UIKit::UINavigationController>(signIn);
    TestSupport::CheckedScreenDriver driver;
    std::shared_ptr<VTEnvironmentListViewController> screen;
};

TEST_F(EnvironmentListTest, ShowsTheThreeEnvironmentsInOrderUnderTheHeading) {
    ASSERT_TRUE(screen);
    EXPECT_FALSE(navigationController->isNavigationBarHidden()) << "the title and the back button show";
    EXPECT_EQ(screen->navigationItem()->title(), "Environment");
    EXPECT_TRUE(driver.findText("Choose the environment the app works against"));

    const char* titles[] = {"Production", "Development", "Test"};
    // Starts below zero so that a first row at the very top would pass too; after that each row
    // has to be strictly lower than the one before.
    UIKit::CGFloat lastY = -1;
    for (const char* title : titles) {
        SCOPED_TRACE(title);
        auto label = driver.find(std::string("titleLabel-") + title);
        ASSERT_TRUE(label);
        EXPECT_EQ(std::dynamic_pointer_cast<UIKit::UILabel>(label)->text(), title);
        EXPECT_TRUE(driver.find(std::string("carrotImageView-") + title)) << "a chevron row";
        // Converted out of the cell, because labels in different cells can have equal frames
        // within their own cells.
        const auto y = label->convert(label->bounds(), nullptr).minY();
        EXPECT_GT(y, lastY);
        lastY = y;
    }
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 3);
    // The heading wraps; the header takes its height with 32 points above and below it.
    auto header = screen->tableHeaderView();
    auto heading = screen->headerTitleLabel()->frame();
    // The height is taken from the label itself, so this pins only the origin and the width: a
    // header 390 points wide leaves 350 for the heading. A heading 48 points high would need a
    // header of 112.
    EXPECT_EQ(heading, (UIKit::CGRect{20, 32, header->frame().width() - 40, heading.height()}));
    EXPECT_GT(heading.height(), 40) << "two lines";
    EXPECT_EQ(header->frame().height(), heading.height() + 64);
    EXPECT_EQ(screen->tableView()->cellForRow({0, 0})->frame().minY(), header->frame().maxY());
    // Index paths are written as {row, section}.
    for (std::int64_t row = 0; row < 3; ++row)
        EXPECT_EQ(screen->tableView()->cellForRow({row, 0})->accessoryType(),
                  UIKit::UITableViewCell::AccessoryType::none)
            << "no row marks the current environment";

    auto match = driver.matchesGolden(TestSupport::sourceDirectory() /
                                      "Tests/VantraCoreViews/golden/VTEnvironmentList.png");
    EXPECT_TRUE(match.matches) << match.message;
}

// The cases share one fixture and build on each other. The stored value goes from nothing to
// "stage" to "prod", while the refused first case leaves both the environment and the open list as
// they were.
TEST_F(EnvironmentListTest, ConfirmingSwitchesStoresAndReturnsToSignIn) {
    struct Case {
        const char* row;
        const char* message;
        const char* answer;
        Environment current;
        std::optional<std::string> stored;
    };
    // The row titled "Test" stands for Environment::stage and is stored as "stage", although its
    // message says TEST. Confirming the environment that is already current is still stored and
    // still leaves the list.
    const Case cases[] = {
        {"Development", "Switch to the environment DEVELOPMENT", "No", Environment::prod, std::nullopt},
        {"Test", "Switch to the environment TEST", "Yes", Environment::stage, "stage"},
        {"Production", "Switch to the environment PRODUCTION", "Yes", Environment::prod,
         "prod"}, // already current
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // A confirmed switch has popped the list, so it is opened again before the next tap; after
        // a refusal the same list is still there.
        if (!showsList()) {
            std::make_shared<VTEnvironmentListCoordinator>(navigationController)->start();
            driver.finishAnimations();
            screen = std::dynamic_pointer_cast<VTEnvironmentListViewController>(
                navigationController->topViewController());
        }
        ASSERT_TRUE(driver.tap(std::string("titleLabel-") + c.row));
        driver.finishAnimations();
        auto alert = driver.visibleAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), std::nullopt);
        EXPECT_EQ(alert->message(), c.message);
        ASSERT_EQ(alert->actions().size(), 2u);
        EXPECT_EQ(alert->actions()[0]->title(), "Yes");
        EXPECT_EQ(alert->actions()[1]->title(), "No");
        for (const auto& action : alert->actions())
            EXPECT_EQ(action->style(), UIKit::UIAlertAction::Style::defaultStyle);

        ASSERT_TRUE(driver.tapAlertAction(c.answer));
        driver.finishAnimations();
        EXPECT_FALSE(driver.visibleAlert());
        EXPECT_EQ(currentEnvironment(), c.current);
        EXPECT_EQ(stored(), c.stored);
        const bool confirmed = std::string(c.answer) == "Yes";
        // Refusing closes the alert only, while confirming also pops the list, and sign-in then
        // hides the bar again.
        EXPECT_EQ(showsList(), !confirmed);
        if (confirmed) {
            EXPECT_EQ(navigationController->topViewController(), signIn);
            EXPECT_TRUE(navigationController->isNavigationBarHidden());
        }
    }
}

TEST_F(EnvironmentListTest, BackReturnsWithoutAskingAndReleasesTheScreen) {
    ASSERT_TRUE(screen);
    std::weak_ptr<VTEnvironmentListViewController> weakScreen = screen;
    std::weak_ptr<VTEnvironmentListViewodel> weakViewModel = screen->viewModel();
    std::weak_ptr<VTEnvironmentListCoordinator> weakCoordinator = screen->coordinator();
    EXPECT_EQ(screen->coordinator()->navigationController(), navigationController);
    auto back = screen->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back) << "the app's own back item";
    // The fixture's own reference has to go, or the screen could not expire. The back item stays
    // held to the end of the test, so the checks also show that the item does not keep the screen
    // alive.
    screen.reset();

    ASSERT_TRUE(driver.tap(back->view()));
    driver.finishAnimations();
    EXPECT_FALSE(driver.visibleAlert());
    EXPECT_EQ(navigationController->topViewController(), signIn);
    EXPECT_EQ(currentEnvironment(), Environment::prod);
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakViewModel.expired());
    EXPECT_TRUE(weakCoordinator.expired());
}

TEST_F(EnvironmentListTest, ReplacingTheSignInStackReleasesIt) {
    std::weak_ptr<UIKit::UINavigationController> weakStack = navigationController;
    std::weak_ptr<VTEnvironmentListViewController> weakScreen = screen;
    // The test gives up each strong reference of its own; the driver's hold on the stack ends when
    // it gets another root.
    screen.reset();
    signIn.reset();
    navigationController.reset();
    driver.setRoot(UIKit::make<UIKit::UIViewController>());
    driver.finishAnimations();
    EXPECT_TRUE(weakStack.expired()) << "the list's coordinator holds the stack weakly";
    EXPECT_TRUE(weakScreen.expired());
}

// Works on the view model alone, without a screen. The checks are EXPECTs, which carry on after a
// failure, so the last line still puts the environment back.
TEST(VTEnvironmentListViewodel, RowsAreTheEnvironmentsAndTheCurrentOneIsSelected) {
    const Environment previous = currentEnvironment();
    setCurrentEnvironment(Environment::dev);
    VTEnvironmentListViewodel viewModel;
    EXPECT_EQ(viewModel.environmentList(),
              (std::vector<Environment>{Environment::prod, Environment::dev, Environment::stage}));
    EXPECT_EQ(viewModel.numberOfRowsInSections(7), 3) << "the section is not looked at";
    EXPECT_EQ(viewModel.rowData({1, 0})->title(), "Development");
    EXPECT_EQ(viewModel.rowData({1, 0})->rowViewType(), VTRowViewType::noIconCarrot());
    EXPECT_FALSE(viewModel.rowData({1, 0})->subtitle());
    EXPECT_FALSE(viewModel.isSelected({0, 0}));
    EXPECT_TRUE(viewModel.isSelected({1, 0}));
    // Row 3 is one past the end and row -1 is before the start; both are answered with nothing or
    // false, and selecting row 3 leaves the environment alone.
    EXPECT_FALSE(viewModel.rowData({3, 0})) << "outside the list";
    EXPECT_FALSE(viewModel.isSelected({-1, 0}));
    viewModel.didSelect({3, 0});
    EXPECT_EQ(currentEnvironment(), Environment::dev);
    setCurrentEnvironment(previous);
}

} // namespace
