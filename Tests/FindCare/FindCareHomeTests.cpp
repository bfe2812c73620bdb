// The find-care home and its top-search grid through the test driver, over a scripted speciality
// list: which tiles show, their size and identifiers, the area line, the routes a tile, the
// search field and the area line take, the field offered to the transition, and release.

#include "FindCareTestSupport.h"

#include "Foundation/IndexPath.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/FindCare/Home/Cells/VTTopSearchCollectionViewCell.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeCoordinator.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeViewController.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeViewModel.h"
#include "VantraCore/Modules/FindCare/Home/VTTopSearchCollectionView.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinatorInput.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinatorInput.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace VantraCore;
using namespace FindCareTestSupport;

namespace {

using Specialities = std::vector<VTSpecialityModel>;

// A route started without data (the search).
class RecordingPlainRoute final : public VTNavigationCoordinator {
public:
    // Keeps its own copy of the name but only a reference to the list, which therefore has to
    // outlive the route.
    RecordingPlainRoute(std::string row, std::vector<RecordingRoute::Start>& starts)
        : row_(std::move(row)), starts_(starts) {}
    using VTNavigationCoordinator::start;
    // Only the name is recorded; the other fields stay null and empty. Nothing is pushed, so the
    // home stays on screen and can still be examined after the route has started.
    void start() override { starts_.push_back({row_, nullptr, {}}); }

private:
    std::string row_;
    std::vector<RecordingRoute::Start>& starts_;
};

// The home's routes, recorded.
struct HomeRoutes {
    // Declared before the creators, so it is built first and destroyed last: the routes they make
    // write into it. The creators also capture this, so the object must stay where it was built.
    std::vector<RecordingRoute::Start> starts;
    ShellTestSupport::ScopedCreators scoped{table()};
    VTCoordinatorCreators table() {
        VTCoordinatorCreators creators;
        creators.findCare = [this](const std::shared_ptr<UINavigationController>&) {
            return std::make_shared<RecordingPlainRoute>("findCare", starts);
        };
        // Both routes that take data get the same creator and differ only in the recorded name.
        // The slots point into the local table, so they are filled before it is returned, and each
        // lambda owns a copy of its name that outlasts the loop.
        for (auto [row, slot] : {std::pair{"specialityDetail", &creators.specialityDetail},
                                 {"locationSearch", &creators.locationSearch}})
            *slot = [this,
                     row = std::string(row)](const std::shared_ptr<UINavigationController>& navigation) {
                return std::make_shared<RecordingRoute>(row, navigation, starts);
            };
        return creators;
    }
};

// Puts the recorded routes in place before any controller is made, then a navigation controller
// with an empty root, so the home can be pushed and popped like any other screen.
struct FindCareHomeTest : ::testing::Test {
    HomeRoutes routes;
    std::shared_ptr<FakeSpecialityService> service = std::make_shared<FakeSpecialityService>();
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<UINavigationController> navigation = make<UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
    std::shared_ptr<VTFindCareHomeViewController> screen;
    // Weak, so the fixture itself does not keep the view model or the coordinator alive and a test
    // can see them go once the screen is released.
    std::weak_ptr<VTFindCareHomeViewModel> weakViewModel;
    std::weak_ptr<VTFindCareHomeCoordinator> weakCoordinator;

    // The preferred place lives in a service shared by the whole process. It is cleared before and
    // after each test, or a place stored by one would appear in the area line of another.
    FindCareHomeTest() { VantraCoreServices::shared().userPreferredLocation.store(std::nullopt); }
    ~FindCareHomeTest() override { VantraCoreServices::shared().userPreferredLocation.store(std::nullopt); }

    // Scripts the answer first, because the home asks for its list while it opens, then pushes the
    // screen and waits for the loader to stop. The last run loop pass lets updates queued by the
    // end of loading happen before tiles are looked up. A failed assertion in here returns from
    // this method only, not from the calling test.
    void open(Specialities list = {{"207Q00000X", "Family Medicine"}, {"208D00000X", "general practice"}}) {
        service->script.answers = {std::move(list)};
        auto viewModel = make<VTFindCareHomeViewModel>(service);
        auto coordinator = std::make_shared<VTFindCareHomeCoordinator>(navigation);
        screen = make<VTFindCareHomeViewController>(viewModel, coordinator);
        weakViewModel = viewModel;
        weakCoordinator = coordinator;
        navigation->pushViewController(screen, false);
        driver.runLoop();
        ASSERT_TRUE(driver.waitFor([&] { return !screen->activityLoader()->isAnimating(); }));
        driver.runLoop();
    }
    // Asks the grid for its row count, then looks each tile up by its identifier. A row without a
    // tile in the view tree is skipped, so comparing the result checks both the data and what is
    // really shown.
    std::vector<std::string> tiles() {
        std::vector<std::string> texts;
        auto grid = screen->topSearchCollectionView();
        for (std::int64_t row = 0; row < grid->numberOfItemsInSection(0); ++row)
            if (auto tile = std::dynamic_pointer_cast<VTTopSearchCollectionViewCell>(
                    driver.find("topSearchCollectionViewCell-0-" + std::to_string(row))))
                texts.push_back(tile->accessibilityLabel());
        return texts;
    }
    std::string areaText() {
        auto area = driver.find("locationHeaderView");
        // Keeps a missing area line apart from one with an empty label.
        return area ? area->accessibilityLabel() : "<none>";
    }
};

TEST_F(FindCareHomeTest, TopSearchesLeaveOutTwoSpecialitiesAndKeepTheOrderOfTheRest) {
    struct Case {
        const char* name;
        Specialities list;
        bool fails;
        std::vector<std::string> tiles;
    };
    // 207RA0001X and 103TM1800X are the two codes left out. The lower-case 207ra0001x stays, so
    // the comparison is case-sensitive, and a failed read gives an empty grid just as a list of
    // only those two does.
    const std::vector<Case> cases = {
        {"both left out",
         {{"207RA0001X", "Psychologist"},
          {"207Q00000X", "Family Medicine"},
          {"103TM1800X", "Heart failure"},
          {"208D00000X", "general practice"}},
         false,
         {"Family Medicine", "general practice"}},
        {"only those two", {{"207RA0001X", "Psychologist"}, {"103TM1800X", "Heart failure"}}, false, {}},
        {"codes compared exactly", {{"207ra0001x", "Lower case"}}, false, {"Lower case"}},
        {"a list that cannot be read", {}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case, so the payloads checked below hold this case's requests
        // alone. It has to be replaced, and any failure scripted, before open hands it to the view
        // model.
        service = std::make_shared<FakeSpecialityService>();
        if (c.fails)
            service->script.failures[0] = "ReasonsForVisit unreadable";
        open(c.list);
        EXPECT_EQ(tiles(), c.tiles);
        EXPECT_EQ(service->script.payloads(), std::vector<std::string>{""}); // the whole list, once
        EXPECT_FALSE(navigation->presentedViewController());                 // never an alert
        EXPECT_TRUE(driver.find("searchTextField"));
        // Back to the empty root, so the next case does not push its home on top of this one.
        navigation->popViewController(false);
        driver.runLoop();
    }
}

TEST_F(FindCareHomeTest, TilesFillTwoColumnsAndCarryTheirIndexInTheirIdentifier) {
    open(specialities(3));
    auto grid = screen->topSearchCollectionView();
    // The expected sizes fit a width of (grid width - 40) / 2 and a height of 0.3 times the grid
    // width: 375 gives 167.5 by 112.5, and 390 gives 175 by 117.
    for (auto [width, tileWidth, tileHeight] : {std::tuple{375.0, 167.5, 112.5}, {390.0, 175.0, 117.0}}) {
        grid->setFrame({{0, 0}, {width, 600}});
        // Asked directly, so the size is computed from the frame just set without waiting for a
        // layout pass.
        auto size = grid->sizeForItemAt(*grid, *grid->collectionViewLayout(), Foundation::IndexPath(0, 0));
        ASSERT_TRUE(size);
        EXPECT_DOUBLE_EQ(size->width, tileWidth);
        EXPECT_DOUBLE_EQ(size->height, tileHeight);
    }
    EXPECT_EQ(tiles(), (std::vector<std::string>{"Speciality 0", "Speciality 1", "Speciality 2"}));
    auto first = driver.find("topSearchCollectionViewCell-0-0");
    auto second = driver.find("topSearchCollectionViewCell-0-1");
    ASSERT_TRUE(first && second);
    // Both top edges are converted to window coordinates, so they compare whatever views the tiles
    // sit in.
    EXPECT_DOUBLE_EQ(first->convert(first->bounds(), nullptr).minY(),
                     second->convert(second->bounds(), nullptr).minY()); // one row of two
    EXPECT_EQ(first->accessibilityLabel(), "Speciality 0");
    EXPECT_DOUBLE_EQ(screen->searchFieldWidth(), 390 - 32);
}

TEST_F(FindCareHomeTest, AreaLineShowsThePreferredPlaceAndFollowsThePlaceSearch) {
    open();
    // The fixture cleared the shared place, so the line shows its prompt.
    EXPECT_EQ(areaText(), "Please select your current location");

    ASSERT_TRUE(driver.tap("locationHeaderView"));
    ASSERT_EQ(routes.starts.size(), 1u);
    EXPECT_EQ(routes.starts[0].row, "locationSearch");
    // The cast throws unless the route was started with exactly this input type.
    auto input = std::any_cast<VTLocationSearchCoordinatorInput>(routes.starts[0].data);
    EXPECT_EQ(input.presenterType, VTViewControllerPresenterType::present);
    // The home names itself as the delegate, which is why the test can play the place search by
    // calling didUpdateData on the screen.
    EXPECT_EQ(input.delegate, screen);

    screen->didUpdateData(std::make_shared<VTGMPlaceDetailModel>(
        "Home", "place-1", "1 Main St, Boston, MA", VTGMGeometryModel(VTGMLocation{42.35, -71.06})));
    driver.runLoop();
    EXPECT_EQ(areaText(), "1 Main St, Boston, MA");
    // The chosen place also reaches the shared service, not just the label.
    EXPECT_EQ(VantraCoreServices::shared().userPreferredLocation.load()->formattedAddress,
              "1 Main St, Boston, MA");

    // Null clears the choice: the stored place goes and the prompt comes back.
    screen->didUpdateData(nullptr);
    driver.runLoop();
    EXPECT_FALSE(VantraCoreServices::shared().userPreferredLocation.load());
    EXPECT_EQ(areaText(), "Please select your current location");
}

TEST_F(FindCareHomeTest, ATileOpensItsSpecialityPageOnceAfterItsPressedAnimation) {
    open();
    ASSERT_TRUE(driver.tap("topSearchCollectionViewCell-0-1"));
    driver.runLoop();
    EXPECT_TRUE(routes.starts.empty()); // still pressing
    // A second tile tapped before the first one's animation ends is ignored.
    auto grid = screen->topSearchCollectionView();
    // Calls the selection method directly while the first tile is still animating. Had this
    // selection counted, there would be a second start or one for "Family Medicine", the row 0
    // entry.
    grid->didSelectItemAt(*grid, Foundation::IndexPath(0, 0));
    driver.finishAnimations();
    driver.runLoop();
    ASSERT_EQ(routes.starts.size(), 1u);
    EXPECT_EQ(routes.starts[0].row, "specialityDetail");
    // Row 1 of the default list is "general practice", so title and code both have to come from
    // the tile tapped first.
    auto input = std::any_cast<VTSpecialityDetailCoordinatorInput>(routes.starts[0].data);
    EXPECT_EQ(input.title, "general practice"); // as stored, not capitalised
    EXPECT_EQ(input.specialityCode, "208D00000X");

    // A reused tile loses the pressed look when it is configured again.
    auto tile = std::dynamic_pointer_cast<VTTopSearchCollectionViewCell>(
        driver.find("topSearchCollectionViewCell-0-1"));
    tile->config("again");
    EXPECT_EQ(tile->contentView()->layer()->borderWidth(), 0);
    EXPECT_TRUE(tile->transform().isIdentity());
}

TEST_F(FindCareHomeTest, EditingTheSearchFieldOpensTheSearchWithoutAKeyboardAndOffersTheFieldOnScreen) {
    open();
    auto field = std::dynamic_pointer_cast<UITextField>(driver.find("searchTextField"));
    ASSERT_TRUE(field);
    EXPECT_EQ(screen->searchField(), field);
    // The tap would normally begin editing. The field must instead start the search route and not
    // become first responder, so no keyboard comes up on the home.
    ASSERT_TRUE(driver.tap(field));
    driver.runLoop();
    EXPECT_FALSE(field->isFirstResponder());
    ASSERT_EQ(routes.starts.size(), 1u);
    EXPECT_EQ(routes.starts[0].row, "findCare");
    EXPECT_EQ(screen->searchField(), field); // measuring the header never swapped it
}

TEST_F(FindCareHomeTest, ShowsTitleAndTilesAndGoesAwayWhenPopped) {
    open(specialities(5, "Cardiology"));
    EXPECT_EQ(screen->navigationItem()->title(), std::optional<std::string>("Find Care"));
    // Compared before the pop, while the home is still the screen shown.
    auto match =
        driver.matchesGolden(TestSupport::sourceDirectory() / "Tests/FindCare/golden/findCareHome.png");
    EXPECT_TRUE(match.matches) << match.message;

    // Leaves through the home's own bar button rather than popping in code, so the button's action
    // is tested too.
    ASSERT_TRUE(driver.tap(screen->barButtonItem()->view()));
    driver.finishAnimations();
    driver.runLoop();
    // The fixture's own reference has to go first, or it would keep the screen alive along with
    // whatever the screen holds. The wait then allows for releases that take a few more run loop
    // passes.
    screen.reset();
    EXPECT_TRUE(driver.waitFor([&] { return weakViewModel.expired() && weakCoordinator.expired(); }));
}

} // namespace
