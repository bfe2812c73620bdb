// End to end against the sandbox: the search coordinator started on a navigation controller,
// a name part that seed practitioners and locations share shows them grouped, and a filter of
// Female and one language narrows the practitioners as the sandbox computes, each value
// encoded in the app's request log. And the way from the care team through the find-care home
// and a top-search tile to a speciality's practitioners and one practitioner's screen. And two
// ways back to the home: a cancelled search leaves its field where it was, and a cancelled
// place search leaves no keyboard on the home or the screens after it.

#include "FindCareTestSupport.h"

#include "Foundation/Testing/LogCapture.h"
#include "SandboxCore/SandboxServer.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewController.h"
#include "VantraCore/Modules/FindCare/Home/TransitionAnimaters/VTFindCareTransitionCoordinator.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeCoordinator.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeViewController.h"
#include "VantraCore/Modules/FindCare/Home/VTTopSearchCollectionView.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamCoordinator.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareCoordinator.h"
#include "VantraCore/Modules/FindCare/Search/ViewController/VTFindCareViewController.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinator.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewController.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinator.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewController.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailCoordinator.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewController.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace VantraCore;

namespace {

class FindCareSandboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder for the whole suite: the app's shared network session keeps the CA file it
        // was first made with, so every sandbox of this process must sign with that CA. Each
        // test still starts from the seed.
        static TestSupport::TemporaryDirectory data;
        Sandbox::SandboxOptions options;
        options.dataFolder = data.path() / "sandbox";
        options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
        options.reset = true;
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

template <class Coordinator> VTCoordinatorCreators::NavigationCreator creator() {
    return [](const std::shared_ptr<UINavigationController>& navigationController) {
        return std::make_shared<Coordinator>(navigationController);
    };
}

TEST_F(FindCareSandboxTest, TheCareTeamLeadsThroughATopSearchToASpecialitysPractitionersAndOneOpens) {
    ASSERT_TRUE(VTKeychainWrapper::current()->setPatientID("pat-1001"));
    VTCoordinatorCreators table;
    table.careTeam = creator<VTCareTeamCoordinator>();
    table.findCareHome = creator<VTFindCareHomeCoordinator>();
    table.findCare = creator<VTFindCareCoordinator>();
    table.specialityDetail = creator<VTSpecialityDetailCoordinator>();
    table.practitionerDetail = creator<VTPractitionerDetailCoordinator>();
    table.findCareTransition = [] { return std::make_shared<VTFindCareTransitionCoordinator>(); };
    ShellTestSupport::ScopedCreators creators(std::move(table));

    // As the appointments tab's add button starts it.
    if (auto careTeam =
            VTCoordinatorCreators::make(VTCoordinatorCreators::shared().careTeam, "careTeam", navigation))
        careTeam->start();
    driver.finishAnimations();
    auto helpMe = driver.find("helpMeButton");
    ASSERT_TRUE(helpMe);
    ASSERT_TRUE(driver.waitFor([&] { return !helpMe->isHidden(); }, 20));
    driver.runLoop();
    ASSERT_TRUE(driver.tap(helpMe)) << driver.dumpTree();
    driver.finishAnimations();
    auto home = std::dynamic_pointer_cast<VTFindCareHomeViewController>(driver.visibleController());
    ASSERT_TRUE(home);

    // The fourth tile of the seed's list is Dermatology.
    ASSERT_TRUE(
        driver.waitFor([&] { return driver.find("topSearchCollectionViewCell-0-3") != nullptr; }, 20));
    driver.runLoop();
    auto tile = driver.find("topSearchCollectionViewCell-0-3");
    ASSERT_EQ(tile->accessibilityLabel(), "Dermatology");
    ASSERT_TRUE(driver.tap(tile));
    driver.finishAnimations();
    auto page = std::dynamic_pointer_cast<VTSpecialityDetailViewController>(driver.visibleController());
    ASSERT_TRUE(page) << driver.dumpTree();
    EXPECT_TRUE(driver.find("titleLabel-Dermatology"));
    // The home's large title is gone: the bar is the standard height again.
    EXPECT_DOUBLE_EQ(navigation->navigationBar()->frame().maxY(), 47 + 44);

    // Dr. Petrova, Dr. Bell and Dr. Laurent practise dermatology.
    ASSERT_TRUE(driver.waitFor([&] { return page->tableView()->numberOfRows(0) == 3; }, 20))
        << ::testing::PrintToString(log.messages());
    EXPECT_TRUE(log.contains("specialty=207N00000X")) << ::testing::PrintToString(log.messages());
    driver.runLoop();
    std::string rows;
    for (int row = 0; row < 3; ++row) {
        auto cell = driver.find("VTProviderTableViewCell-0-" + std::to_string(row));
        ASSERT_TRUE(cell) << row;
        rows += cell->accessibilityLabel() + "\n";
    }
    for (const char* surname : {"Petrova", "Bell", "Laurent"})
        EXPECT_NE(rows.find(surname), std::string::npos) << surname << " in\n" << rows;

    // The search field opens the search with the field transition, and its cancel comes back.
    const auto distance = page->scrollOffsetY();
    ASSERT_TRUE(driver.tap("searchField"));
    driver.finishAnimations();
    ASSERT_TRUE(std::dynamic_pointer_cast<VTFindCareViewController>(driver.visibleController()));
    ASSERT_TRUE(driver.tap("topRightButton"));
    driver.finishAnimations();
    ASSERT_EQ(driver.visibleController(), page);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_DOUBLE_EQ(page->scrollOffsetY(), distance);

    ASSERT_TRUE(driver.tap("VTProviderTableViewCell-0-0"));
    driver.finishAnimations();
    EXPECT_TRUE(std::dynamic_pointer_cast<VTPractitionerDetailViewController>(driver.visibleController()));
    EXPECT_FALSE(navigation->delegate());
}

std::shared_ptr<UIView> findIn(UIView& root, const std::string& identifier) {
    for (const auto& subview : root.subviews()) {
        if (subview->accessibilityIdentifier() == identifier)
            return subview;
        if (auto found = findIn(*subview, identifier))
            return found;
    }
    return nullptr;
}

// The find-care screens as the app wires them, from the home on.
struct FindCareJourneyTest : FindCareSandboxTest {
    ShellTestSupport::ScopedCreators creators{table()};
    static VTCoordinatorCreators table() {
        VTCoordinatorCreators table;
        table.findCare = creator<VTFindCareCoordinator>();
        table.specialityDetail = creator<VTSpecialityDetailCoordinator>();
        table.locationSearch = creator<VTLocationSearchCoordinator>();
        table.findCareTransition = [] { return std::make_shared<VTFindCareTransitionCoordinator>(); };
        return table;
    }
    // The home with its tiles, as the care team opens it.
    std::shared_ptr<VTFindCareHomeViewController> openHome() {
        std::make_shared<VTFindCareHomeCoordinator>(navigation)->start();
        driver.finishAnimations();
        auto home = std::dynamic_pointer_cast<VTFindCareHomeViewController>(driver.visibleController());
        EXPECT_TRUE(home);
        EXPECT_TRUE(
            driver.waitFor([&] { return driver.find("topSearchCollectionViewCell-0-3") != nullptr; }, 20));
        driver.runLoop();
        return home;
    }
    CGRect onScreen(const std::string& identifier) {
        auto view = driver.find(identifier);
        return view ? view->convert(view->bounds(), nullptr) : CGRect{};
    }
    // Nothing focused and no keyboard panel on screen (or on its way).
    void expectNoKeyboard() {
        EXPECT_FALSE(UIKeyboard::shared().isVisible());
        EXPECT_FALSE(driver.window()->firstResponder());
        EXPECT_TRUE(UIKeyboard::shared().frame().isEmpty());
    }
};

TEST_F(FindCareJourneyTest, CancellingTheSearchBringsTheHomeBackAsItWasLeft) {
    auto home = openHome();
    ASSERT_TRUE(home);
    const auto grid = home->topSearchCollectionView();
    const auto field = onScreen("searchTextField");
    const auto area = onScreen("locationHeaderView");
    const auto offset = grid->contentOffset();
    ASSERT_GE(field.minY(), navigation->navigationBar()->frame().maxY()) << driver.dumpTree();

    ASSERT_TRUE(driver.tap("searchTextField"));
    driver.finishAnimations();
    ASSERT_TRUE(std::dynamic_pointer_cast<VTFindCareViewController>(driver.visibleController()));
    ASSERT_TRUE(driver.tap("topRightButton"));
    driver.finishAnimations();
    ASSERT_EQ(driver.visibleController(), home);

    EXPECT_DOUBLE_EQ(grid->contentOffset().y, offset.y);
    EXPECT_DOUBLE_EQ(onScreen("searchTextField").minY(), field.minY()) << driver.dumpTree();
    EXPECT_EQ(onScreen("searchTextField"), field);
    EXPECT_EQ(onScreen("locationHeaderView"), area);
    // The field takes the tap again, not the bar above it.
    ASSERT_TRUE(driver.tap("searchTextField")) << driver.dumpTree();
    driver.finishAnimations();
    EXPECT_TRUE(std::dynamic_pointer_cast<VTFindCareViewController>(driver.visibleController()));
}

TEST_F(FindCareJourneyTest, ACancelledPlaceSearchLeavesNoKeyboardOnTheHomeOrTheNextScreen) {
    auto home = openHome();
    ASSERT_TRUE(home);
    ASSERT_TRUE(driver.tap("locationHeaderView"));
    driver.finishAnimations();
    auto search = std::dynamic_pointer_cast<VTLocationSearchViewController>(driver.visibleController());
    ASSERT_TRUE(search);
    // The home below has a field of the same name.
    ASSERT_TRUE(driver.tap(findIn(*search->view(), "searchTextField")));
    driver.finishAnimations();
    ASSERT_TRUE(UIKeyboard::shared().isVisible());
    search.reset();

    ASSERT_TRUE(driver.tap("cancelButton"));
    driver.finishAnimations();
    ASSERT_EQ(driver.visibleController(), home);
    expectNoKeyboard();

    ASSERT_TRUE(driver.tap("topSearchCollectionViewCell-0-3"));
    driver.finishAnimations();
    ASSERT_TRUE(std::dynamic_pointer_cast<VTSpecialityDetailViewController>(driver.visibleController()));
    expectNoKeyboard();
    // No panel covers the bottom of the page's list.
    auto page = std::dynamic_pointer_cast<VTSpecialityDetailViewController>(driver.visibleController());
    const auto list = page->tableView()->convert(page->tableView()->bounds(), nullptr);
    auto hit = driver.window()->hitTest({list.midX(), list.maxY() - 10}, nullptr);
    EXPECT_TRUE(hit && hit->isDescendant(page->tableView().get())) << driver.dumpTree();
}

} // namespace
