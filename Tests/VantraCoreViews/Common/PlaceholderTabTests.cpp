/*
 * Checks three tab coordinators whose start pushes a screen that holds nothing but a "Coming
 * soon..." label. A small table hides their types, so one loop can build each coordinator, start
 * it and recognise its screen. The second test takes the way the app does: it puts the real
 * coordinators into the table of creators, starts the tab bar, selects a tab and compares the
 * result with a stored picture.
 */
#include "AppTestSupport/ShellTestSupport.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Medication/MedicationCoordinator.h"
#include "VantraCore/Modules/Messages/MessageCoordinator.h"
#include "VantraCore/Modules/MyHealth/MyHealthCoordinator.h"
#include "VantraCore/Modules/TabBar/VTTabBarCoordinator.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace ShellTestSupport;

namespace {

// The two functions hide the coordinator and screen types, which lets unrelated classes share one
// array.
struct PlaceholderTab {
    const char* name;
    std::function<std::shared_ptr<VTNavigationCoordinator>(std::shared_ptr<UIKit::UINavigationController>)>
        make;
    std::function<bool(const UIKit::UIViewController&)> isScreen;
};

// Both types are given by the caller because neither can be deduced from the name, which serves
// for failure messages.
template <class Coordinator, class Screen> PlaceholderTab tab(const char* name) {
    return {name,
            [](auto navigationController) { return std::make_shared<Coordinator>(navigationController); },
            [](const UIKit::UIViewController& screen) {
                // Casting a pointer gives null for a wrong screen, where casting a reference would
                // throw.
                return dynamic_cast<const Screen*>(&screen) != nullptr;
            }};
}

} // namespace

TEST(PlaceholderTabTest, EachStartPushesAComingSoonScreen) {
    const PlaceholderTab tabs[] = {
        tab<MessageCoordinator, MessagesViewController>("messages"),
        tab<MedicationCoordinator, MedicationViewController>("medication"),
        tab<MyHealthCoordinator, MyHealthViewController>("myHealth"),
    };
    for (const auto& placeholder : tabs) {
        SCOPED_TRACE(placeholder.name);
        auto navigationController = UIKit::make<UIKit::UINavigationController>();
        TestSupport::CheckedScreenDriver driver(navigationController);
        auto coordinator = placeholder.make(navigationController);
        // The start that takes an input pushes nothing, so the stack is still empty before the
        // plain starts below.
        coordinator->start(std::any(42)); // an input of any kind changes nothing
        EXPECT_TRUE(navigationController->viewControllers().empty());
        coordinator->start();
        // A second start pushes a second screen and does not reuse the first, hence the size of 2.
        // The animations must finish before the stack is read.
        coordinator->start();
        driver.finishAnimations();
        ASSERT_EQ(navigationController->viewControllers().size(), 2u);
        for (const auto& screen : navigationController->viewControllers())
            EXPECT_TRUE(placeholder.isScreen(*screen));

        auto label = std::dynamic_pointer_cast<UIKit::UILabel>(driver.findText("Coming soon..."));
        ASSERT_TRUE(label);
        auto view = navigationController->topViewController()->view();
        // The label is the screen's sole subview, so there is no other control on it.
        EXPECT_EQ(view->subviews().size(), 1u);
        EXPECT_EQ(*view->backgroundColor(), *UIKit::UIColor::white());
        EXPECT_EQ(label->textColor(), VantraColor::primary());
        EXPECT_EQ(label->numberOfLines(), 0);
        EXPECT_EQ(label->frame().minX(), 24);
        EXPECT_EQ(label->frame().maxX(), view->bounds().width() - 24);
        // The top inset of 24 counts from the layout margins and not from the view's edge, unlike
        // the side insets above.
        EXPECT_EQ(label->frame().minY(), view->layoutMarginsGuide()->layoutFrame().minY() + 24);
    }
}

TEST(PlaceholderTabTest, TheTabBarShowsThePlaceholderTabs) {
    // Declared first and so destroyed last, after the driver and the scoped creators.
    ScopedHub hub; // registers the app's font
    RecordingCreators recorder;
    // Starts from the recording creators and replaces three of them. The other tabs keep their
    // recorders.
    auto creators = recorder.table();
    creators.messages = [](auto navigationController) {
        return std::make_shared<MessageCoordinator>(navigationController);
    };
    creators.medication = [](auto navigationController) {
        return std::make_shared<MedicationCoordinator>(navigationController);
    };
    creators.myHealth = [](auto navigationController) {
        return std::make_shared<MyHealthCoordinator>(navigationController);
    };
    // The table has to be in place before the tab bar coordinator is made and started.
    ScopedCreators scoped(std::move(creators));
    TestSupport::CheckedScreenDriver driver;
    // The test keeps no pointer to the coordinator: its own reference ends with this statement.
    std::make_shared<VTTabBarCoordinator>(driver.window())->start();
    ASSERT_TRUE(driver.selectTab("messages"));
    driver.finishAnimations();
    EXPECT_TRUE(driver.findText("Coming soon..."));
    // Built from the source directory, so the picture is found whatever the working directory is.
    const auto golden =
        TestSupport::sourceDirectory() / "Tests/VantraCoreViews/golden/PlaceholderMessagesTab.png";
    auto match = driver.matchesGolden(golden);
    EXPECT_TRUE(match.matches) << match.message;
}
