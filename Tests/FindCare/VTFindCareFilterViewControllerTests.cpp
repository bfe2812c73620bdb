// The filter screen through the test driver: presented in its own navigation controller, the
// distance drop-down, Apply and Cancel, the area through the place search, the practitioner-only
// screen without a header, and everything released after dismissal.

#include "FindCareTestSupport.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListView.h"
#include "VantraCore/Modules/Common/Views/LocationHeaderView/VTLocationHeaderView.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterCoordinator.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterInput.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewController.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewModel.h"
#include "VantraCore/Modules/FindCare/Filter/Views/VTFindCareFilterTableHeaderView.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinatorInput.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace VantraCore;
using namespace FindCareTestSupport;

namespace {

class RecordingFilterDelegate final : public VTFindCareViewControllerDelegate {
public:
    // Holds copies of what was handed over, so a call can be examined after the screen and its
    // view model are gone.
    struct Call {
        std::vector<VTFindCareFilter> filters;
        std::optional<VTGMPlaceDetailModel> area;
    };
    void didUpdateData(const std::vector<VTFindCareFilter>& data,
                       const std::optional<VTGMPlaceDetailModel>& selectedLocation) override {
        calls.push_back({data, selectedLocation});
    }
    std::vector<Call> calls;
};

struct FindCareFilterScreenTest : ::testing::Test {
    // Starts the whole flow through the coordinator with 25 miles already chosen and returns once
    // the sections are in. An ASSERT failing here only ends this helper.
    void open(VTFilterScreenType type = VTFilterScreenType::all) {
        // The only strong reference held here ends with this function. From then on the running
        // flow has to keep its coordinator alive, and the weak pointer shows when it lets go.
        auto coordinator = std::make_shared<VTFindCareFilterCoordinator>(navigation);
        weakCoordinator = coordinator;
        coordinator->start(
            VTFindCareFilterInput{delegate, {{"25", "25 miles", VTFilterSection::distance()}}, type});
        // The controller counts as visible only after its presentation has run, so the animations
        // come first.
        driver.finishAnimations();
        screen = std::dynamic_pointer_cast<VTFindCareFilterViewController>(driver.visibleController());
        ASSERT_TRUE(screen);
        // The sections are loaded after the screen appears; tapping a row any earlier would find
        // nothing.
        ASSERT_TRUE(driver.waitFor([&] { return screen->tableView()->numberOfSections() > 0; }));
        driver.runLoop();
    }
    // Looked up anew for each call, and null if the button is not on screen.
    std::shared_ptr<UIButton> apply() {
        return std::dynamic_pointer_cast<UIButton>(driver.find("applyButton"));
    }
    bool dropdownOpen() { return !screen->distanceDropdownView()->isHidden(); }

    // Declared first and so destroyed last: the hub outlives the screen, the driver and the
    // navigation controller of the test.
    ShellTestSupport::ScopedHub hub;
    RecordingRoutes routes;
    std::shared_ptr<RecordingFilterDelegate> delegate = std::make_shared<RecordingFilterDelegate>();
    std::shared_ptr<UIViewController> root = make<UIViewController>();
    std::shared_ptr<UINavigationController> navigation = make<UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
    // A strong reference that keeps the screen alive after it is dismissed; a test that checks its
    // release has to reset this first.
    std::shared_ptr<VTFindCareFilterViewController> screen;
    std::weak_ptr<VTFindCareFilterCoordinator> weakCoordinator;
};

TEST_F(FindCareFilterScreenTest, TheDistanceListOpensUnderTheBoxKeepsTheTableInertAndClosesOnATapOutside) {
    open();
    EXPECT_EQ(std::dynamic_pointer_cast<Typorum::TypographyLabel>(driver.find("distanceLabel"))->text(),
              "25 miles");
    auto box = screen->tableHeaderView()->distanceStackView();
    ASSERT_TRUE(driver.tap(box));
    driver.runLoop();
    ASSERT_TRUE(dropdownOpen());
    const CGRect list = screen->distanceDropdownView()->frame();
    // The box sits inside the table header, so its bounds are converted to the screen's view
    // before being compared with the list's frame.
    const CGRect boxFrame = box->convert(box->bounds(), screen->view().get());
    EXPECT_DOUBLE_EQ(list.size.height, 224);
    // The list starts exactly at the lower edge of the box.
    EXPECT_DOUBLE_EQ(list.origin.y, boxFrame.origin.y + boxFrame.size.height);
    EXPECT_EQ(screen->distanceDropdownView()->selectedIndex(), 0);
    EXPECT_FALSE(screen->tableView()->isUserInteractionEnabled());
    // Only the two upper corners stay rounded, so the box joins the list opened below it.
    EXPECT_EQ(box->layer()->maskedCorners(),
              CACornerMask::layerMinXMinYCorner | CACornerMask::layerMaxXMinYCorner);
    EXPECT_TRUE(
        driver.matchesGolden(TestSupport::sourceDirectory() / "Tests/FindCare/golden/filterDistanceOpen.png")
            .matches);
    // Asking again for the open list changes nothing.
    screen->presentDistanceDropdown(false);
    // A second request while the list is open must not move it.
    EXPECT_DOUBLE_EQ(screen->distanceDropdownView()->frame().origin.y, list.origin.y);
    // A tap outside the list (the inert table) closes it and picks nothing.
    driver.tapAt({195, 700});
    driver.runLoop();
    EXPECT_FALSE(dropdownOpen());
    EXPECT_TRUE(screen->tableView()->isUserInteractionEnabled());
    // Closing without a pick leaves the starting 25 miles, so there is still nothing to apply.
    EXPECT_FALSE(driver.find("applyButton")->isUserInteractionEnabled());

    // A row of the list ticks that distance and closes it.
    ASSERT_TRUE(driver.tap(box));
    driver.runLoop();
    ASSERT_TRUE(driver.tapText("50 miles"));
    driver.runLoop();
    EXPECT_FALSE(dropdownOpen());
    EXPECT_EQ(std::dynamic_pointer_cast<Typorum::TypographyLabel>(driver.find("distanceLabel"))->text(),
              "50 miles");
    // Going from 25 to 50 miles differs from the starting choice, which wakes the button.
    EXPECT_TRUE(apply()->isUserInteractionEnabled());
}

TEST_F(FindCareFilterScreenTest, ApplyIsInertUntilAChangeThenCallsTheDelegateOnceAndCloses) {
    open();
    EXPECT_FALSE(apply()->isUserInteractionEnabled());
    EXPECT_EQ(apply()->backgroundColor(), VantraColor::greyLight());
    // The result of the tap is not asserted, since the button takes no touches yet; what counts is
    // that nothing follows from it.
    driver.tap(apply());
    driver.finishAnimations();
    EXPECT_TRUE(delegate->calls.empty());
    EXPECT_EQ(driver.visibleController(), screen);
    ASSERT_TRUE(driver.tapText("Female"));
    driver.runLoop();
    EXPECT_EQ(apply()->backgroundColor(), VantraColor::primary());
    EXPECT_TRUE(
        driver.matchesGolden(TestSupport::sourceDirectory() / "Tests/FindCare/golden/filterScreen.png")
            .matches);
    ASSERT_TRUE(driver.tap(apply()));
    driver.finishAnimations();
    ASSERT_EQ(delegate->calls.size(), 1u);
    // The delegate gets the complete choice and not just the change: the new tick and the distance
    // the screen was opened with.
    ASSERT_EQ(delegate->calls[0].filters.size(), 2u);
    // Codes come in descending order, and "F" sorts above "25" because letters come after digits.
    EXPECT_EQ(delegate->calls[0].filters[0].code, "F");
    EXPECT_EQ(delegate->calls[0].filters[1].code, "25");
    EXPECT_FALSE(delegate->calls[0].area);
    EXPECT_EQ(driver.visibleController(), root);
}

TEST_F(FindCareFilterScreenTest, CancelClosesWithoutTellingTheDelegateAndReleasesTheFlow) {
    open();
    std::weak_ptr<VTFindCareFilterViewController> weakScreen = screen;
    std::weak_ptr<VTFindCareFilterViewModel> weakViewModel = screen->viewModel();
    // A change is made first, so that Cancel really has something to throw away.
    ASSERT_TRUE(driver.tapText("Male"));
    driver.runLoop();
    // Without dropping the fixture's own reference the screen could never expire, whatever the
    // flow releases.
    screen.reset();
    ASSERT_TRUE(driver.tap("cancelButton"));
    driver.finishAnimations();
    // One more turn of the run loop lets work queued by the dismissal finish before the weak
    // pointers are checked.
    driver.runLoop();
    EXPECT_TRUE(delegate->calls.empty());
    EXPECT_EQ(driver.visibleController(), root);
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakViewModel.expired());
    EXPECT_TRUE(weakCoordinator.expired());
}

TEST_F(FindCareFilterScreenTest, AChosenAreaShowsInTheHeaderAndStaysOffTheHub) {
    open();
    // The tap only records a route in `routes`; no search screen opens, and the test plays its
    // part by calling the delegate in the recorded input.
    ASSERT_TRUE(driver.tap(screen->tableHeaderView()->locationHeaderView()));
    ASSERT_EQ(routes.starts.size(), 1u);
    // The pointer form of any_cast gives null for another type instead of throwing. The result
    // points into routes.starts, so it is good only as long as that entry stays in place.
    const auto* input = std::any_cast<VTLocationSearchCoordinatorInput>(&routes.starts[0].data);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->presenterType, VTViewControllerPresenterType::push);
    EXPECT_EQ(routes.starts[0].navigationController, screen->navigationController());
    // An answer without a place comes first and must do no harm; the real one after it still has
    // to be taken.
    input->delegate->didUpdateData(nullptr);
    input->delegate->didUpdateData(std::make_shared<VTGMPlaceDetailModel>(
        "Office", "pl-9", "9 Main St, Boston", VTGMGeometryModel(VTGMLocation(42.3, -71.1))));
    driver.runLoop();
    EXPECT_TRUE(driver.findText("9 Main St, Boston")) << driver.dumpTree();
    // An area alone counts as a change, with no filter ticked.
    EXPECT_TRUE(apply()->isUserInteractionEnabled());
    // The area belongs to this choice of filters only; the preferred location on the shared hub
    // stays unset.
    EXPECT_FALSE(VantraCoreServices::shared().userPreferredLocation.load());
}

TEST_F(FindCareFilterScreenTest, ThePractitionerOnlyScreenHasNoAreaOrDistance) {
    open(VTFilterScreenType::provider);
    EXPECT_FALSE(screen->tableView()->tableHeaderView());
    EXPECT_FALSE(driver.find("distanceLabel"));
    // Gender, availability and languages; the location types are left out along with the header.
    EXPECT_EQ(screen->tableView()->numberOfSections(), 3);
}

} // namespace
