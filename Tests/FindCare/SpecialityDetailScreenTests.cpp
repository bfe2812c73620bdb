// The speciality page through the test driver, over a scripted practitioner service: rows,
// header and routes with their inputs, the chip row and where the table starts, the empty
// page, a failed search, the collapsing title (at rest, pulled down, half, fully collapsed,
// scrolling back, coming back collapsed, no distance yet), the golden picture, and release
// after going back.

#include "FindCareTestSupport.h"

#include "TestSupport/ScreenLeakCheck.h"
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/FindCare/Common/VTTitleView.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewController.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewModel.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionView.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionViewCell.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinator.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinatorInput.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewController.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewModel.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/View/VTSpecialityDetailHeaderVew.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace VantraCore;
using namespace FindCareTestSupport;

namespace {

using Providers = VTPractitionerServiceProtocol::PractitionerList;

// Overrides nothing. The tests use it as a recognisable object, to see whether the navigation's
// delegate was set, left or cleared.
class NoTransition final : public UINavigationControllerDelegate {};

// Names repeat after three while ids stay unique: row 3 is elena petrova again, with the id pr-3.
// Tell rows apart by id.
Providers practitioners(int count) {
    std::vector<std::shared_ptr<VTPractitionerModel>> list;
    const char* names[] = {"elena petrova", "marcus bell", "sophie laurent"};
    for (int i = 0; i < count; ++i)
        list.push_back(practitioner("pr-" + std::to_string(i), names[i % 3]));
    return list;
}

struct SpecialityDetailScreenTest : ::testing::Test {
    void open(Providers answer = practitioners(3)) {
        // One answer serves every search, because the script repeats its last one. Failures are
        // left alone, so a test can script them before calling open.
        service->script.answers = {std::move(answer)};
        auto viewModel = make<VTSpecialityDetailViewModel>(service, "207N00000X");
        auto coordinator = std::make_shared<VTSpecialityDetailCoordinator>(navigation);
        screen = make<VTSpecialityDetailViewController>(viewModel, coordinator, "Dermatology");
        // The screen is built from the view model, so the link back is made as a second step,
        // before the push puts the screen on show.
        viewModel->setView(screen);
        // Weak, so the fixture does not keep them alive. The local owners end with this method,
        // and what then holds the two is the screen and whatever it works with.
        weakViewModel = viewModel;
        weakCoordinator = coordinator;
        navigation->pushViewController(screen, false);
        driver.finishAnimations();
        // The rows arrive after the push, so wait for the loader to stop. A failed ASSERT leaves
        // only this helper, and the test body that called it still runs on.
        ASSERT_TRUE(driver.waitFor([&] { return !screen->activityLoader()->isAnimating(); }));
        driver.runLoop();
    }
    // Converting to no view gives window coordinates, so frames of views with different parents
    // can be compared.
    CGRect frameOf(const std::shared_ptr<UIView>& view) { return view->convert(view->bounds(), nullptr); }
    std::shared_ptr<UIView> field() { return driver.find("searchField"); }
    CGFloat titleAlpha() { return screen->titleView()->title()->alpha(); }
    // The constant of the title's top constraint: negative when the title has moved up, positive
    // when it has been pulled down.
    CGFloat titleShift() { return screen->titleViewTopConstraint()->constant(); }

    ShellTestSupport::ScopedHub hub;
    std::shared_ptr<NoTransition> transition = std::make_shared<NoTransition>();
    // Takes the transition in its constructor, so it has to be declared after it.
    RecordingRoutes routes{transition};
    std::shared_ptr<FakePractitionerService> service = std::make_shared<FakePractitionerService>();
    std::shared_ptr<UIViewController> root = make<UIViewController>();
    std::shared_ptr<UINavigationController> navigation = make<UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
    // Declared after the driver, so the fixture's reference to the screen is dropped before the
    // driver is destroyed.
    std::shared_ptr<VTSpecialityDetailViewController> screen;
    std::weak_ptr<VTSpecialityDetailViewModel> weakViewModel;
    std::weak_ptr<VTSpecialityDetailCoordinator> weakCoordinator;
};

TEST_F(SpecialityDetailScreenTest, RowsUnderTheHeaderOpenTheirPractitionerAndTheHeaderOpensTheFilter) {
    open();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(driver.find("titleLabel-Dermatology"));
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(driver.find("VTProviderTableViewCell-0-" + std::to_string(row))) << row;
    // The label is in the view tree even when there are results, and is merely not visible; find
    // must return it, since the result is dereferenced.
    EXPECT_FALSE(driver.isVisible(*driver.find("errorLabel")));

    auto title = std::dynamic_pointer_cast<Typorum::TypographyLabel>(driver.find("viewTitleLabel"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), std::optional<std::string>("All Providers"));
    auto filter = std::dynamic_pointer_cast<Typorum::TypographyButton>(driver.find("filterButton"));
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->attributedTitle(UIControl::State::normal)->string(), "FILTERS");
    EXPECT_EQ(filter->accessibilityHint(), "Double tap to filter the results.");
    EXPECT_EQ(field()->accessibilityLabel(), "Search");
    EXPECT_EQ(field()->accessibilityHint(), "Type what you are looking for to see matching results.");

    // Set beforehand so that the null delegate checked after the tap proves that opening a row
    // clears it.
    navigation->setDelegate(transition);
    ASSERT_TRUE(driver.tap("VTProviderTableViewCell-0-2"));
    ASSERT_EQ(routes.starts.size(), 1u);
    EXPECT_EQ(routes.starts[0].row, "practitionerDetail");
    // The cast throws if the route was started with any other type, which also fails the test.
    auto input = std::any_cast<VTPractitionerDetailInput>(routes.starts[0].data);
    // Row 2 is the third practitioner, whose id is pr-2. The route gets the model itself, so the
    // separate id stays unset.
    EXPECT_EQ(input.practitionerModel->id.get(), std::optional<std::string>("pr-2"));
    EXPECT_FALSE(input.practitionerId);
    EXPECT_FALSE(navigation->delegate()); // the push that follows has the standard animation

    // The recorded route pushed nothing, so the speciality page is still on top and its filter
    // button can be tapped.
    ASSERT_TRUE(driver.tap(filter));
    driver.finishAnimations();
    auto filterScreen = std::dynamic_pointer_cast<VTFindCareFilterViewController>(driver.visibleController());
    ASSERT_TRUE(filterScreen);
    EXPECT_EQ(filterScreen->viewModel()->screenType(), VTFilterScreenType::provider);
}

TEST_F(SpecialityDetailScreenTest, TheHeaderEndsAtAHairlineTwelvePointsUnderItsTitleAndAsksOnlyItsDelegate) {
    open();
    auto header = std::dynamic_pointer_cast<VTSpecialityDetailHeaderVew>(screen->tableView()->headerView(0));
    ASSERT_TRUE(header);
    auto title = driver.find("viewTitleLabel");
    ASSERT_TRUE(title);
    std::shared_ptr<UIView> hairline;
    // The line is recognised by its height of 0.5, so changing its thickness breaks this search.
    // If several subviews matched, the last would be used.
    for (const auto& subview : header->subviews())
        if (subview->frame().size.height == 0.5)
            hairline = subview;
    ASSERT_TRUE(hairline);
    EXPECT_DOUBLE_EQ(hairline->frame().minY(), title->frame().maxY() + 12);
    // The line ends exactly at the header's lower edge, leaving no strip between it and the rows.
    EXPECT_DOUBLE_EQ(hairline->frame().maxY(), header->bounds().height());
    EXPECT_DOUBLE_EQ(hairline->frame().size.width, header->bounds().width());

    // With the delegate gone the tap still lands but nothing is presented, so the header cannot be
    // opening the filter by itself.
    header->setDelegate(nullptr);
    ASSERT_TRUE(driver.tap("filterButton"));
    driver.finishAnimations();
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(SpecialityDetailScreenTest, ChipsShowInA48PointRowThatTheTableFollowsAndARemovedChipRefetches) {
    open();
    auto chips = screen->filterCollectionView();
    auto table = screen->tableView();
    EXPECT_FALSE(driver.isVisible(*chips));
    // The empty chip row is collapsed to no height as well as hidden; a hidden row that kept its
    // 48 points would push the table down.
    EXPECT_EQ(chips->frame().size.height, 0);
    EXPECT_DOUBLE_EQ(frameOf(table).minY(), frameOf(field()).maxY() + 24);

    // The place the filter screen returns is not used here.
    screen->didUpdateData(
        {{"F", "Female", VTFilterSection::gender()}, {"es", "Spanish", VTFilterSection::languages()}},
        VTGMPlaceDetailModel("Home", "place-1", "1 Main St", VTGMGeometryModel(VTGMLocation{1, 2})));
    // Opening the page made the first search and the filter update the second. The script counts a
    // call before the screen has dealt with the answer, hence the loop run that follows.
    ASSERT_TRUE(driver.waitFor([&] { return service->script.finished() == 2; }));
    driver.runLoop();
    EXPECT_TRUE(driver.isVisible(*chips));
    EXPECT_EQ(chips->frame().size.height, 48);
    EXPECT_DOUBLE_EQ(frameOf(table).minY(), frameOf(chips).maxY() + 24);
    EXPECT_TRUE(driver.findText("FEMALE"));
    // The gender goes out as "female", not as its code F, while the language checked further down
    // goes out as its code, es. The chip shows the same gender in capitals.
    EXPECT_EQ(service->script.payloads().back().genders, std::vector<std::string>{"female"});

    // Chips follow the order of the filters, so item 0 is the gender and item 1 the language.
    auto chip =
        std::dynamic_pointer_cast<VTFilterCollectionViewCell>(driver.find("VTFilterCollectionViewCell-0-0"));
    ASSERT_TRUE(chip);
    ASSERT_TRUE(driver.tap(chip->cancelButton()));
    // The third search is the one started by removing the chip.
    ASSERT_TRUE(driver.waitFor([&] { return service->script.finished() == 3; }));
    driver.runLoop();
    EXPECT_EQ(service->script.payloads().back().genders, std::vector<std::string>{});
    // The language is still sent, so removing a chip drops its own filter and leaves the others.
    EXPECT_EQ(service->script.payloads().back().communication, std::vector<std::string>{"es"});
    EXPECT_FALSE(driver.findText("FEMALE"));
    // The lock succeeds because the open screen keeps the view model alive.
    EXPECT_EQ(weakViewModel.lock()->numberOfFilters(), 1);
}

TEST_F(SpecialityDetailScreenTest, AnEmptyResultShowsTheMessageCentredAndNoTableOrHeader) {
    // This is an absent list, not an empty vector, and it has to lead to the message page and not
    // to an error.
    open(Providers{});
    auto message = std::dynamic_pointer_cast<Typorum::TypographyLabel>(driver.find("errorLabel"));
    ASSERT_TRUE(message);
    EXPECT_TRUE(driver.isVisible(*message));
    EXPECT_EQ(message->text(), std::optional<std::string>("No results found"));
    EXPECT_FALSE(driver.isVisible(*screen->tableView()));
    EXPECT_FALSE(screen->tableView()->headerView(0));
    const auto safe = screen->view()->safeAreaLayoutGuide()->layoutFrame();
    // Centred in the safe area and not in the whole view, so the bar above is left out of the
    // measure.
    EXPECT_DOUBLE_EQ(message->frame().midY(), safe.midY());
    EXPECT_DOUBLE_EQ(message->frame().minX(), safe.minX() + 8);
    EXPECT_DOUBLE_EQ(message->frame().maxX(), safe.maxX() - 8);
    EXPECT_FALSE(navigation->presentedViewController()); // empty is no failure
}

TEST_F(SpecialityDetailScreenTest, AFailedSearchKeepsTheRowsAndShowsOneAlert) {
    // Index 1 is the second search. Set before open, it lets search 0 bring in two rows and makes
    // the one started by the filter throw.
    service->script.failures[1] = "network down";
    open(practitioners(2));
    screen->didUpdateData({{"M", "Male", VTFilterSection::gender()}}, std::nullopt);
    ASSERT_TRUE(driver.waitFor([&] { return driver.visibleAlert() != nullptr; }));
    // The loader has to stop on the failing path too, or the page would look busy for good.
    EXPECT_FALSE(screen->activityLoader()->isAnimating());
    EXPECT_TRUE(driver.find("VTProviderTableViewCell-0-1"));
    EXPECT_TRUE(driver.tapAlertAction("Ok"));
    driver.finishAnimations();
    // One tap clears the screen; a second alert for the same failure would be visible here.
    EXPECT_FALSE(driver.visibleAlert());
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 2);
}

TEST_F(SpecialityDetailScreenTest, TheTitleFadesAndMovesUpWithTheListByAtMostTheDistanceToTheBar) {
    open(practitioners(20));
    // Read once at rest and reused below, so the expected values do not follow a later change of
    // the screen's own distance.
    const CGFloat distance = screen->scrollOffsetY();
    EXPECT_DOUBLE_EQ(distance, screen->titleView()->frame().size.height + 24);
    // The distance is the gap between the field's resting top and the bar, so a full shift brings
    // the field right up against the bar.
    EXPECT_DOUBLE_EQ(frameOf(field()).minY() - distance, navigation->navigationBar()->frame().maxY());

    // With a distance of 100, an offset of 50 gives shift -50 and alpha 1 - 50/100 = 0.5, and 200
    // is capped at shift -100 and alpha 0. Pulling down to -20 gives shift 20, with alpha held at
    // 1.
    struct Step {
        CGFloat y, shift, alpha;
    };
    const Step steps[] = {
        {0, 0, 1},
        {-20, 20, 1}, // pulled down: the title follows and shows fully
        {distance / 2, -distance / 2, 0.5},
        {distance, -distance, 0},
        {2 * distance, -distance, 0},
        {distance / 2, -distance / 2, 0.5}, // scrolling back
        {2 * distance, -distance, 0},
    };
    auto table = screen->tableView();
    // The steps run in order on one table, so each starts from the state the last one left. The
    // final step leaves the title collapsed for the return checked afterwards.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.y);
        table->setContentOffset({0, step.y});
        driver.runLoop();
        EXPECT_DOUBLE_EQ(titleShift(), step.shift);
        EXPECT_DOUBLE_EQ(titleAlpha(), step.alpha);
    }
    EXPECT_DOUBLE_EQ(frameOf(field()).minY(), navigation->navigationBar()->frame().maxY());

    // Coming back fully collapsed: the distance is the resting one, and the title stays up.
    navigation->pushViewController(make<UIViewController>(), false);
    driver.finishAnimations();
    navigation->popViewController(false);
    driver.finishAnimations();
    driver.runLoop();
    // The field already touches the bar when the screen comes back, so measuring the gap again
    // from there would give zero and lose the distance.
    EXPECT_DOUBLE_EQ(screen->scrollOffsetY(), distance);
    EXPECT_DOUBLE_EQ(titleShift(), -distance);
    EXPECT_DOUBLE_EQ(titleAlpha(), 0);
    // Ten points past the earlier offset, so the table really scrolls; the shift must stay capped
    // at the distance.
    table->setContentOffset({0, 2 * distance + 10});
    driver.runLoop();
    EXPECT_DOUBLE_EQ(titleShift(), -distance);
    // Scrolling back to half the distance gives 0.5 again, which shows that the fade still uses
    // the right distance after the return.
    table->setContentOffset({0, distance / 2});
    driver.runLoop();
    EXPECT_DOUBLE_EQ(titleAlpha(), 0.5);
}

TEST_F(SpecialityDetailScreenTest, BeforeAnyDistanceIsMeasuredTheTitleStaysShownAndInPlace) {
    // Builds the screen by hand instead of calling open, which would push it and let the distance
    // be measured.
    service->script.answers = {practitioners(20)};
    auto viewModel = make<VTSpecialityDetailViewModel>(service, "207N00000X");
    screen = make<VTSpecialityDetailViewController>(
        viewModel, std::make_shared<VTSpecialityDetailCoordinator>(navigation), "Dermatology");
    viewModel->setView(screen);
    // Sized and laid out without a push, so the views have frames while the scroll distance is
    // still zero.
    screen->view()->setFrame({{0, 0}, {390, 844}});
    screen->view()->layoutIfNeeded();
    ASSERT_EQ(screen->scrollOffsetY(), 0);
    // With a distance of zero the alpha cannot come from y / distance. At rest the title is fully
    // shown, and a pull of 20 still moves it down by 20. An offset of 30 hides it, but the shift
    // is capped at 0, so it does not move up.
    for (auto [y, shift, alpha] : {std::tuple{0.0, 0.0, 1.0}, {-20.0, 20.0, 1.0}, {30.0, 0.0, 0.0}}) {
        SCOPED_TRACE(y);
        screen->tableView()->setContentOffset({0, y});
        // The scroll handler is called directly, since nothing runs the loop here.
        screen->scrollViewDidScroll(*screen->tableView());
        EXPECT_DOUBLE_EQ(titleShift(), shift);
        EXPECT_DOUBLE_EQ(titleAlpha(), alpha);
    }
}

TEST_F(SpecialityDetailScreenTest, TheSearchFieldOpensTheSearchWithTheFieldTransitionAndNoKeyboard) {
    open();
    auto search = std::dynamic_pointer_cast<UITextField>(field());
    EXPECT_EQ(screen->searchField(), search);
    // The screen is 390 wide, so the reported width is 358, the same value the home-like screen in
    // the transition tests gives.
    EXPECT_DOUBLE_EQ(screen->searchFieldWidth(), 390 - 32);
    ASSERT_TRUE(driver.tap(search));
    driver.runLoop();
    // The field acts as a button here: taking focus would bring up the keyboard on the page being
    // left.
    EXPECT_FALSE(search->isFirstResponder());
    ASSERT_EQ(routes.starts.size(), 1u);
    EXPECT_EQ(routes.starts[0].row, "findCare");
    // The same object that the transition creator hands out. It has to be set before the route
    // starts, so that the push that follows can use it, and it can still be seen here because the
    // recorded route pushes nothing.
    EXPECT_EQ(navigation->delegate(), transition);
}

TEST_F(SpecialityDetailScreenTest, StartingWithoutItsInputPushesNothing) {
    auto coordinator = std::make_shared<VTSpecialityDetailCoordinator>(navigation);
    // Covers no argument, an empty any and an any of the wrong type. A bare code string is not the
    // expected input, and none of the three may throw or push.
    coordinator->start();
    coordinator->start(std::any{});
    coordinator->start(std::string("207N00000X"));
    driver.finishAnimations();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(SpecialityDetailScreenTest, LooksRightAndGoesAwayAfterBack) {
    open();
    // The picture is compared first, while the freshly opened page is untouched.
    auto match =
        driver.matchesGolden(TestSupport::sourceDirectory() / "Tests/FindCare/golden/specialityDetail.png");
    EXPECT_TRUE(match.matches) << match.message;

    // Set so that the null delegate after going back shows that the back button clears it.
    navigation->setDelegate(transition);
    ASSERT_TRUE(driver.tap(screen->barButtonItem()->view()));
    driver.finishAnimations();
    driver.runLoop();
    EXPECT_FALSE(navigation->delegate());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // The fixture's own reference would keep the screen, and through it the view model, alive, so
    // it has to go before the wait.
    screen.reset();
    // Polled instead of checked once, because work still finishing may hold a last reference for a
    // moment.
    EXPECT_TRUE(driver.waitFor([&] { return weakViewModel.expired() && weakCoordinator.expired(); }));
}

} // namespace
