// End to end against the sandbox: the search coordinator started on a navigation controller,
// a name part that seed practitioners and locations share shows them grouped, and a filter of
// Female and one language narrows the practitioners as the sandbox computes, each value
// encoded in the app's request log.

#include "FindCareTestSupport.h"

#include "Foundation/LogCapture.h"
#include "SandboxCore/SandboxServer.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/ScreenDriver.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewController.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareCoordinator.h"
#include "VantraCore/Modules/FindCare/Search/ViewController/VTFindCareViewController.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace VantraCore;

namespace {

class FindCareSandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sandbox::SandboxOptions options;
        options.dataFolder = data.path() / "sandbox";
        options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
        sandbox = std::make_unique<Sandbox::SandboxServer>(options);
        sandbox->start();
        EnvironmentSettings::setShared(std::make_shared<const EnvironmentSettings>(
            EnvironmentSettings::load({sandbox->environmentFile()})));
        setCurrentEnvironment(Environment::dev);
    }
    void TearDown() override {
        EnvironmentSettings::setShared(nullptr);
        sandbox->stop();
    }
    std::shared_ptr<UITableView> table() {
        for (const auto& subview : driver.visibleController()->view()->subviews())
            if (auto found = std::dynamic_pointer_cast<UITableView>(subview))
                return found;
        return nullptr;
    }
    // The results for `text` once the providers and locations sections have `providers` and
    // `locations` rows.
    void search(const std::string& text, std::int64_t providers, std::int64_t locations) {
        auto field =
            std::dynamic_pointer_cast<VTFindCareViewController>(driver.visibleController())->searchField();
        field->setText("");
        ASSERT_TRUE(driver.tap(field));
        ASSERT_TRUE(driver.type(text));
        ASSERT_TRUE(driver.waitFor(
            [&] { return table()->numberOfRows(1) == providers && table()->numberOfRows(2) == locations; },
            20))
            << text << ": " << table()->numberOfRows(1) << " practitioners, " << table()->numberOfRows(2)
            << " locations\n"
            << ::testing::PrintToString(log.messages());
    }

    TestSupport::TemporaryDirectory data;
    std::unique_ptr<Sandbox::SandboxServer> sandbox;
    ShellTestSupport::ScopedHub hub;
    FindCareTestSupport::RecordingRoutes routes;
    Foundation::LogCapture log;
    std::shared_ptr<UIViewController> root = make<UIViewController>();
    std::shared_ptr<UINavigationController> navigation = make<UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
};

TEST_F(FindCareSandboxTest, ASharedNamePartShowsPractitionersAndLocationsAndAFilterNarrowsThem) {
    auto coordinator = std::make_shared<VTFindCareCoordinator>(navigation);
    coordinator->start();
    coordinator.reset();
    driver.finishAnimations();
    ASSERT_TRUE(std::dynamic_pointer_cast<VTFindCareViewController>(driver.visibleController()));

    // Daniel Rivera and Charles River Eye Associates.
    search("River", 1, 1);
    EXPECT_TRUE(driver.findText("Provider"));
    EXPECT_TRUE(driver.findText("Location"));
    // Two words travel as one encoded value.
    search("Charles River", 0, 1);
    EXPECT_TRUE(log.contains("locations?name:contains=Charles%20River"))
        << ::testing::PrintToString(log.messages());

    // Laura Martinez, Marcus Bell and Omar Farouk (and Back Bay Primary Care); of them only
    // Dr. Martinez is female and speaks Spanish.
    search("mar", 3, 1);
    driver.pressReturn();
    driver.finishAnimations();
    ASSERT_TRUE(driver.tap("topRightButton"));
    driver.finishAnimations();
    ASSERT_TRUE(std::dynamic_pointer_cast<VTFindCareFilterViewController>(driver.visibleController()));
    ASSERT_TRUE(driver.waitFor([&] { return driver.findText("Spanish speaking") != nullptr; }));
    ASSERT_TRUE(driver.tapText("Female"));
    ASSERT_TRUE(driver.tapText("Spanish speaking"));
    driver.runLoop();
    ASSERT_TRUE(driver.tap("applyButton"));
    driver.finishAnimations();
    ASSERT_TRUE(driver.waitFor([&] { return table()->numberOfRows(1) == 1; }, 20)) << driver.dumpTree();
    EXPECT_TRUE(driver.findText("FEMALE"));
    EXPECT_TRUE(log.contains("Practitioner.gender=female")) << ::testing::PrintToString(log.messages());
    EXPECT_TRUE(log.contains("Practitioner.communication=es"));
}

} // namespace
