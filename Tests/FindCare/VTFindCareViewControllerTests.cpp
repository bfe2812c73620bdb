// The search screen through the test driver, over fake services: the keyboard states and what
// they show, grouped results with their identifiers, the filter bar, a failed search, the
// routes onward with their inputs, the search-field transition, and release after leaving.

#include "FindCareTestSupport.h"

#include "Foundation/DispatchQueue.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/Settle.h"
#include "Typorum/Elements/TypographyButton.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewController.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionView.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionView.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareCoordinator.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareViewModel.h"
#include "VantraCore/Modules/FindCare/Search/ViewController/VTFindCareViewController.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinatorInput.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailModel.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace VantraCore;
using namespace FindCareTestSupport;

namespace {

using Providers = VTPractitionerServiceProtocol::PractitionerList;
using Locations = FakeLocationService::LocationList;

// An empty delegate for the routes to hand out: the tests only compare its identity with
// navigation->delegate(), so it needs no behaviour.
class NoTransition final : public UINavigationControllerDelegate {};

// Looks at direct subviews only and returns the first one whose dynamic type fits, or null when
// none does. Callers dereference the result at once, so the table, the bars and the spinner have
// to stay direct children of the screen's root view.
template <class View> std::shared_ptr<View> first(const UIView& root) {
    for (const auto& subview : root.subviews())
        if (auto match = std::dynamic_pointer_cast<View>(subview))
            return match;
    return nullptr;
}

// Holds the search screen on a navigation stack above a plain root controller, so that leaving it
// shows as root being on top again. Nothing is pushed until open(), which lets a test replace the
// scripted answers first.
struct FindCareScreenTest : ::testing::Test {
    // With these defaults a search fills three groups: section 0 with three specialities, section
    // 1 with one provider and section 2 with one location.
    FindCareScreenTest() {
        practitioners->script.answers = {Providers{{practitioner("pr-1", "anna berg")}}};
        specialities->script.answers = {FindCareTestSupport::specialities(3, "Family")};
        locations->script.answers = {Locations{{location("loc-1", "back bay primary care")}}};
    }
    void open() {
        auto viewModel = make<VTFindCareViewModel>(practitioners, specialities, locations);
        auto coordinator = std::make_shared<VTFindCareCoordinator>(navigation);
        screen = make<VTFindCareViewController>(viewModel, coordinator);
        // The view model gets its view before the push, so the two are connected by the time the
        // screen appears.
        viewModel->setView(screen);
        // Only weak references are stored. The strong ones are locals that end with open(), so the
        // fixture never keeps the view model or the coordinator alive and the release test can
        // watch them expire.
        weakViewModel = viewModel;
        weakCoordinator = coordinator;
        navigation->setDelegate(coordinator->transitionCoordinator());
        navigation->pushViewController(screen, false);
        driver.finishAnimations();
        driver.runLoop();
    }
    std::shared_ptr<Typorum::TypographyButton> button() {
        return std::dynamic_pointer_cast<Typorum::TypographyButton>(driver.find("topRightButton"));
    }
    std::string buttonTitle() {
        auto title = button()->attributedTitle(UIControl::State::normal);
        return title ? title->string() : "";
    }
    std::shared_ptr<UITableView> table() { return first<UITableView>(*screen->view()); }
    std::shared_ptr<VTCategoryCollectionView> categories() {
        return first<VTCategoryCollectionView>(*screen->view());
    }
    std::shared_ptr<VTFilterCollectionView> filterBar() {
        return first<VTFilterCollectionView>(*screen->view());
    }
    // The text goes to the field that has the keyboard, which after open() is the search field.
    // The wait is for a row in section 0, the specialities, so a test that scripts none cannot use
    // this helper. A failed ASSERT here ends only the helper, not the test that called it.
    void search(const std::string& text) {
        ASSERT_TRUE(driver.type(text));
        ASSERT_TRUE(driver.waitFor([&] { return table()->numberOfRows(0) > 0; }));
        driver.runLoop();
    }

    // Members are built in this order and destroyed in reverse. The hub and the routes therefore
    // outlive the services, the navigation stack and the driver, and transition, root and
    // navigation each exist before the member that is built from them.
    ShellTestSupport::ScopedHub hub;
    std::shared_ptr<NoTransition> transition = std::make_shared<NoTransition>();
    RecordingRoutes routes{transition};
    std::shared_ptr<FakePractitionerService> practitioners = std::make_shared<FakePractitionerService>();
    std::shared_ptr<FakeSpecialityService> specialities = std::make_shared<FakeSpecialityService>();
    std::shared_ptr<FakeLocationService> locations = std::make_shared<FakeLocationService>();
    std::shared_ptr<UIViewController> root = make<UIViewController>();
    std::shared_ptr<UINavigationController> navigation = make<UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
    std::shared_ptr<VTFindCareViewController> screen;
    std::weak_ptr<VTFindCareViewModel> weakViewModel;
    std::weak_ptr<VTFindCareCoordinator> weakCoordinator;
};

TEST_F(FindCareScreenTest, TheKeyboardStatesDecideTheButtonTheHintAndTheCategoryBar) {
    open();
    // Appearing: typing at once, the cancel button, the bars hidden and flat.
    EXPECT_TRUE(screen->searchField()->isFirstResponder());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(buttonTitle(), "Cancel");
    EXPECT_EQ(button()->accessibilityHint(), "Double tap to Cancel the search.");
    EXPECT_TRUE(driver.isVisible(*table()));
    EXPECT_FALSE(driver.isVisible(*categories()));
    // The heights are checked besides the visibility: both bars are collapsed to zero, so they
    // take no room in the layout.
    EXPECT_EQ(categories()->frame().size.height, 0);
    EXPECT_EQ(filterBar()->frame().size.height, 0);
    EXPECT_FALSE(driver.isVisible(*first<UIActivityIndicatorView>(*screen->view())));

    // The steps run in order on one screen, each from the state the last one left. Return turns
    // Cancel into Filter and opens the category bar from 0 to 42; focusing the field again brings
    // Cancel back, but the bar stays open. Losing the keyboard by any way other than return does
    // not bring Filter.
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* title;
        CGFloat categoryHeight;
    } steps[] = {
        {"return key", [&] { driver.pressReturn(); }, "Filter", 42},
        {"tap the field again", [&] { driver.tap("searchTextField"); }, "Cancel", 42},
        {"editing ends elsewhere", [&] { driver.hideKeyboard(); }, "Cancel", 42},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        driver.finishAnimations();
        EXPECT_EQ(buttonTitle(), step.title);
        EXPECT_EQ(categories()->frame().size.height, step.categoryHeight);
        EXPECT_TRUE(driver.isVisible(*table()));
    }
    EXPECT_FALSE(screen->searchField()->isFirstResponder());
    // Still the cancel button: it leaves the screen.
    ASSERT_TRUE(driver.tap(button()));
    driver.finishAnimations();
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(FindCareScreenTest, ResultsAreGroupedWithRowIdentifiersAndTheSeeAllFooterOpensTheCategory) {
    // Seven is more than the five rows a group shows, so the see-all footer appears; the fixture's
    // three would give none.
    specialities->script.answers = {FindCareTestSupport::specialities(7, "Family")};
    open();
    search("fa");
    EXPECT_EQ(specialities->script.payloads().back(), "fa");
    EXPECT_TRUE(driver.findText("Speciality")) << driver.dumpTree();
    // Cell identifiers end in section and row, both from zero, so this is the third row of the
    // first group.
    EXPECT_TRUE(driver.find("primaryCell-0-2"));
    EXPECT_EQ(table()->numberOfRows(0), 5);
    EXPECT_FALSE(driver.findText("No results found"));
    EXPECT_TRUE(
        driver.matchesGolden(TestSupport::sourceDirectory() / "Tests/FindCare/golden/searchResults.png")
            .matches);
    ASSERT_TRUE(driver.tapText("See all speciality results"));
    driver.finishAnimations();
    driver.runLoop();
    // Opening a category has the same effect as the return key: the button reads Filter and the
    // category bar is open.
    EXPECT_EQ(buttonTitle(), "Filter");
    EXPECT_EQ(table()->numberOfSections(), 1);
    EXPECT_EQ(table()->numberOfRows(0), 7);
    EXPECT_EQ(categories()->frame().size.height, 42);
    // A chip's item number is the raw value of its category: 0 is top results, 1 specialities, 2
    // providers and 3 locations.
    auto chip = driver.find("VTCategoryCollectionViewCell-0-1");
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->backgroundColor(), VantraColor::primary());
    // A category chip changes the list but not the keyboard state.
    ASSERT_TRUE(driver.tap("VTCategoryCollectionViewCell-0-2"));
    driver.finishAnimations();
    driver.runLoop();
    // The seven specialities have given way to the one scripted provider, which now sits in
    // section 0 instead of section 1.
    EXPECT_EQ(table()->numberOfRows(0), 1);
    EXPECT_TRUE(driver.find("VTProviderTableViewCell-0-0"));
    EXPECT_EQ(buttonTitle(), "Filter");
    EXPECT_EQ(driver.find("VTCategoryCollectionViewCell-0-2")->backgroundColor(), VantraColor::primary());
}

TEST_F(FindCareScreenTest, ProviderAndLocationRowsCarryTheirSuffixes) {
    open();
    search("an");
    // A table makes cells only for rows in or near its visible area, so the groups below the three
    // specialities have to be scrolled into view before their identifiers can be found.
    driver.scroll(*table(), {0, 400});
    driver.runLoop();
    EXPECT_TRUE(driver.find("VTProviderTableViewCell-1-0")) << driver.dumpTree();
    EXPECT_TRUE(driver.find("secondaryTitleLabel-0"));
}

TEST_F(FindCareScreenTest, AnAnswerThatShortensTheListBeforeAQueuedScrollTickLeavesNoGoneRow) {
    // "fa" finds fifteen, "fam" one.
    specialities->script.answers = {FindCareTestSupport::specialities(15, "Family"),
                                    FindCareTestSupport::specialities(1, "Family")};
    open();
    search("fa");
    // The full category is needed here, because top results stop at five rows and row 14 would not
    // exist.
    ASSERT_TRUE(driver.tapText("See all speciality results"));
    driver.finishAnimations();
    driver.runLoop();
    ASSERT_EQ(table()->numberOfRows(0), 15);
    table()->setContentOffset(table()->maximumContentOffset());
    driver.runLoop();
    ASSERT_TRUE(driver.find("primaryCell-0-14"));

    // The next answer is on the main queue with a scroll tick behind it, as momentum scrolling
    // queues them; the tick lays out rows before the screen's refresh has run.
    ASSERT_TRUE(driver.tap("searchTextField"));
    // Calls are counted from zero, so this holds the answer for "fam". After the release, waiting
    // for idle workers makes sure the answer is on the main queue before the scroll tick is added
    // behind it; neither runs until the loop does.
    specialities->script.hold(1);
    ASSERT_TRUE(driver.type("m"));
    specialities->script.release(1);
    ASSERT_TRUE(TestSupport::waitForIdleWorkers());
    // Two finished calls confirm that "fa" and "m" made one search each, and so that the held call
    // was the right one.
    ASSERT_EQ(specialities->script.finished(), 2u);
    // The block captures the table by value, which keeps it alive until the tick runs.
    Foundation::DispatchQueue::main().async([table = table()] {
        table->setContentOffset({0, table->contentOffset().y - 20});
    });
    driver.runLoop();
    EXPECT_EQ(table()->numberOfRows(0), 1);
    EXPECT_TRUE(driver.find("primaryCell-0-0")) << driver.dumpTree();
    EXPECT_FALSE(driver.find("primaryCell-0-14"));
}

TEST_F(FindCareScreenTest, NothingFoundShowsTheMessageButAnEmptyFieldNever) {
    // All three lists have to be empty, since a result in one of them would keep the message away.
    practitioners->script.answers = {Providers{std::vector<std::shared_ptr<VTPractitionerModel>>{}}};
    specialities->script.answers = {{}};
    locations->script.answers = {Locations{std::vector<std::shared_ptr<VTLocationModel>>{}}};
    open();
    // search() waits for a row and none will come, so the text is typed directly and the wait is
    // for the message.
    ASSERT_TRUE(driver.type("zz"));
    ASSERT_TRUE(driver.waitFor([&] { return driver.findText("No results found") != nullptr; }));
    // Removing both characters empties the field. The message goes although there are still no
    // results, because an empty text does not count as a search.
    driver.deleteBackward(2);
    driver.runLoop();
    EXPECT_FALSE(driver.findText("No results found"));
}

TEST_F(FindCareScreenTest, AFailedSearchShowsTheGenericAlertAndTheOtherResults) {
    // Failures are keyed by call number, so only the first practitioner search fails.
    practitioners->script.failures[0] = "timed out";
    open();
    search("fa");
    ASSERT_TRUE(driver.waitFor([&] { return driver.visibleAlert() != nullptr; }));
    // The scripted reason, "timed out", is not shown to the user. The failed group keeps section 1
    // with no rows, and the specialities are still in section 0.
    EXPECT_EQ(driver.visibleAlert()->message(), "Something went wrong. Please try again.");
    EXPECT_EQ(table()->numberOfRows(0), 3);
    EXPECT_EQ(table()->numberOfRows(1), 0);
}

TEST_F(FindCareScreenTest, RowsOpenTheirScreensWithTheRightInputAndClearTheTransition) {
    open();
    EXPECT_EQ(navigation->delegate(), transition);
    search("an");
    ASSERT_TRUE(driver.tap("primaryCell-0-1"));
    ASSERT_EQ(routes.starts.size(), 1u);
    EXPECT_EQ(routes.starts[0].row, "specialityDetail");
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so the ASSERT
    // can report it. The pointer leads into routes.starts and is read before further starts are
    // recorded there.
    const auto* speciality = std::any_cast<VTSpecialityDetailCoordinatorInput>(&routes.starts[0].data);
    ASSERT_TRUE(speciality);
    EXPECT_EQ(speciality->title, "Family 1");
    EXPECT_EQ(speciality->specialityCode, "code-1");
    EXPECT_FALSE(navigation->delegate());

    // Calling the screen directly avoids scrolling to these rows. The starts are recorded in call
    // order, so the provider is at index 1 and the location at index 2.
    screen->navigateToProvider(practitioner("pr-7", "x"));
    screen->navigateToLocation(location("loc-7", "y"));
    ASSERT_EQ(routes.starts.size(), 3u);
    const auto* provider = std::any_cast<VTPractitionerDetailInput>(&routes.starts[1].data);
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->practitionerModel->id.get(), "pr-7");
    // The input carries the whole model and leaves the separate identifier unset; the location
    // input below does the same.
    EXPECT_FALSE(provider->practitionerId);
    const auto* place = std::any_cast<VTLocationDetailModel>(&routes.starts[2].data);
    ASSERT_TRUE(place);
    EXPECT_FALSE(place->locationID);
    EXPECT_EQ(place->locationData->id.get(), "loc-7");
    for (const auto& start : routes.starts)
        EXPECT_EQ(start.navigationController, navigation);
}

TEST_F(FindCareScreenTest, TheFilterButtonOpensTheFilterAndItsResultShowsAsChips) {
    open();
    search("an");
    // Return changes the button from Cancel to Filter. Without it the tap below would leave the
    // screen.
    driver.pressReturn();
    driver.finishAnimations();
    ASSERT_TRUE(driver.tap(button()));
    driver.finishAnimations();
    auto filter = std::dynamic_pointer_cast<VTFindCareFilterViewController>(driver.visibleController());
    ASSERT_TRUE(filter);
    EXPECT_FALSE(navigation->delegate());
    ASSERT_TRUE(driver.waitFor([&] { return driver.findText("Female") != nullptr; }));
    ASSERT_TRUE(driver.tapText("Female"));
    driver.runLoop();
    ASSERT_TRUE(driver.tap("applyButton"));
    driver.finishAnimations();
    // Applying the filter searches the current text again. That is the second practitioner call,
    // and the payload read below must be the one it sent.
    ASSERT_TRUE(driver.waitFor([&] { return practitioners->script.calls() >= 2; }));
    ASSERT_TRUE(driver.waitFor([&] { return driver.findText("FEMALE") != nullptr; }));
    // One choice has three spellings: "Female" in the filter list, "FEMALE" on the chip and
    // "female" in the payload.
    EXPECT_EQ(practitioners->script.payloads().back().genders, std::vector<std::string>{"female"});
    EXPECT_EQ(filterBar()->frame().size.height, 48);
    EXPECT_TRUE(driver.find("VTFilterCollectionViewCell-0-0"));
}

TEST_F(FindCareScreenTest, LeavingReleasesScreenViewModelAndCoordinator) {
    open();
    search("an");
    std::weak_ptr<VTFindCareViewController> weakScreen = screen;
    // The fixture's own strong reference has to go first, or the screen would outlive its removal
    // from the stack.
    screen.reset();
    // Return was not pressed, so the button is still Cancel and the tap leaves the screen.
    ASSERT_TRUE(driver.tap(button()));
    driver.finishAnimations();
    // Blocks still queued from leaving may hold references, so they run before the weak pointers
    // are checked.
    driver.runLoop();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakViewModel.expired());
    EXPECT_TRUE(weakCoordinator.expired());
}

} // namespace

namespace {

TEST(FindCareCoordinator, StartPushesTheSearchWithTheTransitionRowAsDelegateAndStartWithDataDoesNothing) {
    ShellTestSupport::ScopedHub hub;
    struct Case {
        bool withTransition;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withTransition);
        auto transition = std::make_shared<NoTransition>();
        RecordingRoutes routes(c.withTransition ? transition : nullptr);
        auto root = make<UIViewController>();
        auto navigation = make<UINavigationController>(root);
        TestSupport::CheckedScreenDriver driver(navigation);
        auto coordinator = std::make_shared<VTFindCareCoordinator>(navigation);
        // Given data, start() pushes nothing: the stack still holds only the root controller. The
        // plain start() that follows does push.
        coordinator->start(std::any(42));
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        coordinator->start();
        driver.finishAnimations();
        EXPECT_TRUE(std::dynamic_pointer_cast<VTFindCareViewController>(navigation->topViewController()));
        // No delegate was set beforehand, so null in the second case means that start() sets none
        // when the routes offer no transition.
        EXPECT_EQ(navigation->delegate(), c.withTransition ? transition : nullptr);
    }
}

} // namespace
