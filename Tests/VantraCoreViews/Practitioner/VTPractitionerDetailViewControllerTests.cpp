// The practitioner screen through the test driver: the rows and header it shows from the view
// model, the schedule button's rule and room, folding the about section, the patient's place
// while the locations load, the routes to a location's details and to the booking flow, and
// leaving without leaks.

#include "AppTestSupport/PractitionerDetailTestSupport.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentInput.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailModel.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerAboutCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerHeaderReusableView.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerLocationCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPrimaryCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/Cells/VTTitleCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailCoordinator.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewController.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewModel.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace VantraCore;
using namespace PractitionerDetailTest;
using Foundation::IndexPath;

namespace {

// Builds the practitioner screen by hand around a location service that answers from a map in
// memory, so no server is involved. A test usually calls open, waits with loaded, and then taps or
// measures through the driver, while routes records what the screen asks to open. Holding the
// location service before open freezes the screen in its loading state, and releasing it lets the
// locations arrive at a chosen moment. The fixture keeps the screen, view model and coordinator
// alive through its members, which matters to a test that checks their release.
struct ScreenTest : ::testing::Test {
    ScreenTest() { locations->locations = {{"loc-a", location("loc-a")}, {"loc-b", location("loc-b")}}; }

    void open(const PractitionerData& data = {}) {
        model = practitioner(data);
        viewModel = UIKit::make<VTPractitionerDetailViewModel>(std::make_shared<UnusedPractitionerService>(),
                                                               locations, std::nullopt, model);
        coordinator = std::make_shared<VTPractitionerDetailCoordinator>(navigation);
        screen = UIKit::make<VTPractitionerDetailViewController>(viewModel, coordinator);
        viewModel->setView(screen);
        navigation->pushViewController(screen, false);
        driver.finishAnimations();
    }
    // A stopped loader alone could mean a failed load, so the list must agree too: with two
    // location IDs, section 1 needs 1 + 2 = 3 items and the view model 2 locations. If one is
    // missing, the wait runs out and this returns false. The section count is checked first
    // because section 1 may not exist yet. It reads model, so it works only after open.
    bool loaded() {
        return driver.waitFor([&] {
            return !screen->activityLoader()->isAnimating() && collection().numberOfSections() == 2 &&
                   collection().numberOfItemsInSection(1) ==
                       1 + std::int64_t(viewModel->locationDetailsList().size()) &&
                   viewModel->locationDetailsList().size() == model->locationIDs().size();
        });
    }
    UIKit::UICollectionView& collection() { return *screen->collectionView(); }
    // The about header's arrow, as drawn now.
    std::shared_ptr<UIKit::UIImageView> arrow() {
        // Looks through the cell's direct subviews and takes the first image view. A header
        // scrolled out of sight has no cell and gives null, so callers assert on the result before
        // reading its transform.
        if (auto cell = collection().cellForItem(IndexPath(0, 0)))
            for (const auto& subview : cell->subviews())
                if (auto image = std::dynamic_pointer_cast<UIKit::UIImageView>(subview))
                    return image;
        return nullptr;
    }
    void scrollToEnd() {
        auto& view = collection();
        // The content height is up to date only after layout; an older one would scroll to the
        // wrong end. With 1200 of content in a height of 700 the offset becomes 500, and a list
        // that fits stays at 0.
        view.layoutIfNeeded();
        view.setContentOffset(
            {0, std::max<UIKit::CGFloat>(0, view.contentSize().height - view.bounds().height())});
        driver.runLoop();
    }
    // The bottom of the root view's layout margins, in its coordinates.
    UIKit::CGFloat marginsBottom() { return screen->view()->layoutMarginsGuide()->layoutFrame().maxY(); }

    // The order of these members counts: creators is initialised from routes, navigation from
    // root, and driver from navigation. Destruction runs the other way, so the screen and its view
    // model are let go before the driver and the services.
    ShellTestSupport::ScopedHub hub;
    RecordingRoutes routes;
    ShellTestSupport::ScopedCreators creators{routes.table()};
    std::shared_ptr<RecordingLocationService> locations = std::make_shared<RecordingLocationService>();
    std::shared_ptr<UIKit::UIViewController> root = UIKit::make<UIKit::UIViewController>();
    std::shared_ptr<UIKit::UINavigationController> navigation =
        UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
    std::shared_ptr<VTPractitionerModel> model;
    std::shared_ptr<VTPractitionerDetailViewModel> viewModel;
    std::shared_ptr<VTPractitionerDetailCoordinator> coordinator;
    std::shared_ptr<VTPractitionerDetailViewController> screen;
};

TEST_F(ScreenTest, EachRowHasItsCellAndIdentifierAndOnlyTheAboutSectionHasTheHeader) {
    open();
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    auto& view = collection();
    EXPECT_EQ(view.numberOfItemsInSection(0), 6);
    EXPECT_EQ(view.numberOfItemsInSection(1), 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<VTPractitionerHeaderReusableView>(
        view.supplementaryView(UIKit::elementKindSectionHeader, IndexPath(0, 0))));
    EXPECT_TRUE(driver.find("nameLabel"));
    EXPECT_TRUE(driver.findText("Anna Berg, MD")) << driver.dumpTree();
    EXPECT_TRUE(driver.find("titleLabel-0-0"));
    // IndexPath takes the item first and the section second, while the identifiers put the section
    // first: IndexPath(2, 1) is the row whose label is locationNameLabel-1-2.
    EXPECT_TRUE(std::dynamic_pointer_cast<VTTitleCollectionViewCell>(view.cellForItem(IndexPath(0, 0))));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<VTPractitionerAboutCollectionViewCell>(view.cellForItem(IndexPath(1, 0))));
    EXPECT_TRUE(driver.find("primaryTitleLabel-0-1"));
    EXPECT_TRUE(driver.find("secondaryDescriptionLabel-0-2"));

    // The last about row and the locations have no cells until they are scrolled into view.
    scrollToEnd();
    EXPECT_TRUE(std::dynamic_pointer_cast<VTPrimaryCollectionViewCell>(view.cellForItem(IndexPath(5, 0))));
    EXPECT_TRUE(std::dynamic_pointer_cast<VTTitleCollectionViewCell>(view.cellForItem(IndexPath(0, 1))));
    EXPECT_TRUE(std::dynamic_pointer_cast<VTPractitionerLocationCollectionViewCell>(
        view.cellForItem(IndexPath(2, 1))));
    EXPECT_TRUE(driver.find("titleLabel-1-0"));
    EXPECT_TRUE(driver.find("locationNameLabel-1-2"));
    EXPECT_FALSE(view.layoutAttributesForItem(IndexPath(0, 1)) &&
                 view.collectionViewLayout()->layoutAttributesForSupplementaryView(
                     UIKit::elementKindSectionHeader, IndexPath(0, 1)));
}

TEST_F(ScreenTest, TheScheduleButtonAndTheListsRoomFollowTheStatusOnceLoaded) {
    struct Case {
        std::optional<std::string> status;
        bool shown;
    };
    for (const auto& [status, shown] :
         {Case{"accepting", true}, Case{"", true}, Case{std::nullopt, false}, Case{"not accepting", false}}) {
        SCOPED_TRACE(status.value_or("(absent)"));
        // Held before open, since otherwise the locations could arrive before the loading state
        // has been measured.
        locations->hold();
        open({.status = status});
        // Before the load ends: hidden, and the list keeps the room of a shown button.
        driver.runLoop();
        const auto& button = screen->scheduleAppointmentButton();
        EXPECT_TRUE(button->isHidden());
        EXPECT_TRUE(screen->activityLoader()->isAnimating());
        // 80 is the room of a shown button: 12 between list and button, 44 for its height and 24
        // below it. Keeping it during the load means the list does not move when the button then
        // appears.
        EXPECT_DOUBLE_EQ(marginsBottom() - collection().frame().maxY(), 80);

        locations->release();
        ASSERT_TRUE(loaded());
        driver.runLoop();
        EXPECT_EQ(button->isHidden(), !shown);
        // The constant is measured from the button's top edge. Shown, -12 ends the list 12 above
        // it. Hidden, the button has height 0 and still sits 24 above the margin, so +24 brings
        // the list's end exactly to the margin, as checked below.
        EXPECT_DOUBLE_EQ(screen->collectionBottomConstraint()->constant(), shown ? -12 : 24);
        EXPECT_DOUBLE_EQ(screen->appointmentButtonHeightConstraint()->constant(), shown ? 44 : 0);
        if (shown) {
            EXPECT_DOUBLE_EQ(button->frame().height(), 44);
            EXPECT_DOUBLE_EQ(marginsBottom() - button->frame().maxY(), 24);
            EXPECT_DOUBLE_EQ(button->frame().minY() - collection().frame().maxY(), 12);
            EXPECT_DOUBLE_EQ(button->frame().width(), screen->view()->frame().width() - 40);
        } else {
            EXPECT_DOUBLE_EQ(collection().frame().maxY(), marginsBottom());
            EXPECT_FALSE(driver.tap("scheduleButton"));
        }
        // Leaves the root alone on the stack, so the next status starts from the same place.
        navigation->popViewController(false);
        driver.finishAnimations();
    }
}

TEST_F(ScreenTest, TappingTheAboutHeaderFoldsItsRowsAndTurnsTheArrow) {
    open();
    ASSERT_TRUE(loaded());
    // Guards the later lines, which read the arrow's transform without checking for null again.
    ASSERT_TRUE(arrow() && !arrow()->isHidden());
    EXPECT_EQ(arrow()->transform(), UIKit::CGAffineTransform::identity());

    ASSERT_TRUE(driver.tap(collection().cellForItem(IndexPath(0, 0))));
    driver.runLoop();
    // Folding leaves the header row, so 6 items become 1 and there is still something to tap to
    // unfold.
    EXPECT_EQ(collection().numberOfItemsInSection(0), 1);
    // The expected value comes from the same call and not from a written-out matrix, because the
    // sine of pi in floating point is not quite 0.
    EXPECT_EQ(arrow()->transform(), UIKit::CGAffineTransform::makeRotation(std::numbers::pi));
    EXPECT_TRUE(routes.started.empty());

    ASSERT_TRUE(driver.tap(collection().cellForItem(IndexPath(0, 0))));
    driver.runLoop();
    EXPECT_EQ(collection().numberOfItemsInSection(0), 6);
    EXPECT_EQ(arrow()->transform(), UIKit::CGAffineTransform::identity());

    // The locations' header shows no arrow and does not fold; the about rows open nothing.
    ASSERT_TRUE(driver.tap("primaryTitleLabel-0-2"));
    scrollToEnd();
    ASSERT_TRUE(driver.tap(collection().cellForItem(IndexPath(0, 1))));
    driver.runLoop();
    EXPECT_EQ(collection().numberOfItemsInSection(1), 3);
    EXPECT_TRUE(routes.started.empty());
}

// Folded while the locations load, the about section stays folded when they arrive, and its
// arrow keeps saying so; the next tap opens it.
TEST_F(ScreenTest, TheAboutSectionStaysFoldedWhenTheLocationsArrive) {
    // Keeps the locations back so that the fold happens in the middle of the load.
    locations->hold();
    open();
    // The about rows come from the model and do not wait for the locations, so the section can be
    // folded during the load.
    ASSERT_TRUE(driver.waitFor([&] { return collection().numberOfItemsInSection(0) == 6; }));
    ASSERT_TRUE(driver.tap(collection().cellForItem(IndexPath(0, 0))));
    driver.runLoop();
    ASSERT_EQ(collection().numberOfItemsInSection(0), 1);

    locations->release();
    // Waits on section 1 and leaves section 0 out, so an about section that the arrival unfolded
    // shows up as 6 instead of 1 in the check that follows.
    ASSERT_TRUE(driver.waitFor([&] {
        return !screen->activityLoader()->isAnimating() && collection().numberOfSections() == 2 &&
               collection().numberOfItemsInSection(1) == 3;
    }));
    EXPECT_EQ(collection().numberOfItemsInSection(0), 1);
    ASSERT_TRUE(arrow());
    EXPECT_EQ(arrow()->transform(), UIKit::CGAffineTransform::makeRotation(std::numbers::pi));

    // This tap must unfold. If the arrival had reset the fold behind the arrow's back, it would
    // fold the rows instead and the count would be 1.
    ASSERT_TRUE(driver.tap(collection().cellForItem(IndexPath(0, 0))));
    driver.runLoop();
    EXPECT_EQ(collection().numberOfItemsInSection(0), 6);
    ASSERT_TRUE(arrow());
    EXPECT_EQ(arrow()->transform(), UIKit::CGAffineTransform::identity());
}

// The header cell that comes back after the folded section scrolled away (a reused one, which
// may have shown the locations' header) shows the fold too.
TEST_F(ScreenTest, AReusedAboutHeaderShowsTheFold) {
    // Twelve locations make the list long enough for the header to leave the screen even when the
    // about section is down to one row. The two locations from the constructor stay in the map but
    // are not among this practitioner's IDs.
    PractitionerData data;
    data.locationIDs.clear();
    for (int i = 0; i < 12; ++i) {
        const std::string id = "loc-" + std::to_string(i);
        data.locationIDs.push_back(id);
        locations->locations.insert_or_assign(id, location(id));
    }
    open(data);
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(driver.tap(collection().cellForItem(IndexPath(0, 0))));
    driver.runLoop();
    ASSERT_EQ(collection().numberOfItemsInSection(0), 1);
    scrollToEnd();
    // Without this the test could pass with the old cell still in place: the header must really be
    // gone before scrolling back brings up a cell for it again.
    ASSERT_FALSE(collection().cellForItem(IndexPath(0, 0)));
    collection().setContentOffset({0, 0});
    driver.runLoop();
    ASSERT_TRUE(arrow());
    EXPECT_EQ(arrow()->transform(), UIKit::CGAffineTransform::makeRotation(std::numbers::pi));
}

TEST_F(ScreenTest, ThePatientsPlaceInTheListHoldsWhenTheLocationsArrive) {
    // Forty repeats of an 82-character sentence give about 3,300 characters, enough to scroll into
    // while there are no locations yet.
    std::string about;
    for (int i = 0; i < 40; ++i)
        about += "Dr. Berg explains each choice and plans the next visit together with the patient. ";
    locations->hold();
    open({.about = about});
    driver.runLoop();
    auto& view = collection();
    driver.scroll(view, {0, 500}); // reading the about text while the locations load
    driver.finishAnimations();
    ASSERT_GT(view.contentOffset().y, 0);
    const IndexPath first = view.indexPathsForVisibleItems().front();
    // A cell's frame is in content coordinates, so subtracting the offset gives its place on
    // screen. A row starting at 300 under an offset of 500 stands at -200, that is, 200 above the
    // list's top edge. Comparing this and not the bare offset catches a row that moves under an
    // unchanged offset.
    auto place = [&] { return view.cellForItem(first)->frame().minY() - view.contentOffset().y; };
    const UIKit::CGFloat before = place();

    locations->release();
    ASSERT_TRUE(loaded());
    driver.runLoop();
    EXPECT_EQ(view.indexPathsForVisibleItems().front(), first);
    // Compared without tolerance, so even a small jump of the text counts as a failure.
    EXPECT_EQ(place(), before);
}

TEST_F(ScreenTest, ALocationRowOpensItsDetailsAndScheduleHandsOverTheBookingRecord) {
    // Set before schedule is tapped, because the booking record below is expected to carry it.
    ASSERT_TRUE(VTKeychainWrapper::current()->setPatientID("pat-1001"));
    open();
    ASSERT_TRUE(loaded());
    scrollToEnd();
    ASSERT_TRUE(driver.tap("locationNameLabel-1-2"));
    ASSERT_EQ(routes.started.size(), 1u);
    EXPECT_EQ(routes.started[0].row, "locationDetail");
    const auto* detail = std::any_cast<VTLocationDetailModel>(&routes.started[0].data);
    ASSERT_TRUE(detail);
    // The loaded location itself is handed over, so no ID is given. The next check compares
    // pointers: it is the very object the location service returned.
    EXPECT_FALSE(detail->locationID);
    EXPECT_EQ(detail->locationData, locations->locations["loc-b"]);

    // The location route was merely recorded, so this screen is still in front and the second
    // route comes from the same page.
    ASSERT_TRUE(driver.tap("scheduleButton"));
    ASSERT_EQ(routes.started.size(), 2u);
    EXPECT_EQ(routes.started[1].row, "bookAppointment");
    const auto* booking = std::any_cast<VTBookAppointmentInput>(&routes.started[1].data);
    ASSERT_TRUE(booking);
    EXPECT_EQ(booking->step, VTBookAppointmentStep::selectReasons);
    EXPECT_EQ(booking->transaction.patientID, "pat-1001");
    EXPECT_EQ(booking->transaction.practitionerData, model);
    // Pointers and order both count: the list holds the loaded objects in the order of the
    // practitioner's location IDs. A missing list would not compare equal either.
    EXPECT_EQ(booking->transaction.locationList,
              (std::vector{locations->locations["loc-a"], locations->locations["loc-b"]}));
}

TEST_F(ScreenTest, BackPopsTheScreenAndReleasesItsViewModelAndCoordinator) {
    open();
    ASSERT_TRUE(loaded());
    // Weak pointers are taken before the fixture drops its own strong ones. From then on the
    // navigation stack keeps the screen alive, so after the pop all three must be gone; a cycle of
    // strong references among them would leave one unexpired.
    std::weak_ptr<VTPractitionerDetailViewController> weakScreen = screen;
    std::weak_ptr<VTPractitionerDetailViewModel> weakViewModel = viewModel;
    std::weak_ptr<VTPractitionerDetailCoordinator> weakCoordinator = coordinator;
    screen.reset();
    viewModel.reset();
    coordinator.reset();
    ASSERT_TRUE(driver.tap("backButton"));
    driver.finishAnimations();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakViewModel.expired());
    EXPECT_TRUE(weakCoordinator.expired());
}

TEST_F(ScreenTest, OpenedWithAnIdOnlyItLaysOutEmptyThenShowsThePractitionerAndItsLocations) {
    // This service keeps its answer back until release, which leaves time to look at the empty
    // screen. The answer is set before the view model exists, so it is ready whenever the request
    // comes.
    auto service = std::make_shared<HeldPractitionerService>();
    service->answer = practitioner();
    // The reverse of open: an ID and no model. The fixture's model stays null, so loaded cannot be
    // used here and the waits below are written out.
    viewModel = UIKit::make<VTPractitionerDetailViewModel>(service, locations, "pr-01", nullptr);
    coordinator = std::make_shared<VTPractitionerDetailCoordinator>(navigation);
    screen = UIKit::make<VTPractitionerDetailViewController>(viewModel, coordinator);
    viewModel->setView(screen);
    navigation->pushViewController(screen, false);
    driver.finishAnimations();
    // Laid out before the view model has any section.
    ASSERT_TRUE(driver.waitFor([&] { return service->asked() == "pr-01"; }));
    EXPECT_TRUE(viewModel->pageData().empty());
    // The list reports one item for section 0 although the view model has no page data yet, so
    // layout has to cope with a row that has nothing behind it.
    EXPECT_EQ(collection().numberOfItemsInSection(0), 1);
    EXPECT_TRUE(screen->activityLoader()->isAnimating());

    service->release();
    // One release is enough for both steps: the location service is not held, so the locations
    // follow once the practitioner with their IDs is known.
    ASSERT_TRUE(driver.waitFor([&] { return collection().numberOfItemsInSection(1) == 3; }));
    EXPECT_EQ(collection().numberOfItemsInSection(0), 6);
    EXPECT_FALSE(screen->activityLoader()->isAnimating());
    EXPECT_FALSE(screen->scheduleAppointmentButton()->isHidden());
    EXPECT_TRUE(driver.findText("Anna Berg, MD"));
}

TEST_F(ScreenTest, TheLoadedScreenMatchesItsPicture) {
    // The about text is fixed here, so the picture does not depend on the default one. The other
    // fields still come from the defaults, and changing those changes what is drawn.
    open({.about = "Dr. Berg is a family medicine specialist who believes in shared decisions and clear "
                   "explanations."});
    ASSERT_TRUE(loaded());
    driver.runLoop();
    auto match = driver.matchesGolden(TestSupport::sourceDirectory() /
                                      "Tests/VantraCoreViews/golden/VTPractitionerDetail.png");
    EXPECT_TRUE(match.matches) << match.message;
}

} // namespace
