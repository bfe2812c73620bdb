// The appointments tab and the details it opens, as a patient moves between them: a list
// scrolled down, a card opened and back (the list loads again), and long notes opened, scrolled
// to their end and closed. Each time the rows the patient was looking at stay on screen.

#include "AppointmentsTestSupport.h"

#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentsListCoordinator.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace AppointmentsTest;
using LoginTestSupport::eventually;

namespace {

// The tab's coordinator, opening the real details screen on the same scriptable services.
class ListCoordinator : public VTAppointmentsListCoordinator {
public:
    // The appointment service is shared with the list, so the details opened from a card find that
    // same card by its id.
    ListCoordinator(std::shared_ptr<UIKit::UINavigationController> navigation,
                    std::shared_ptr<FakeAppointmentService> appointments)
        : VTAppointmentsListCoordinator(navigation), navigation_(navigation),
          appointments_(std::move(appointments)) {}
    // Builds the details screen and pushes it with animation, so a test has to let animations
    // finish before it uses the screen. The view model gets its view before the push, ready for
    // the first load.
    void navigateToAppointmentDetails(const std::string&, const std::string& id) override {
        auto navigation = navigation_.lock();
        auto viewModel = UIKit::make<VTAppointmentDetailsViewModel>(
            appointments_, std::make_shared<FakePractitionerService>(),
            std::make_shared<FakeLocationService>(), id);
        details = std::make_shared<VTAppointmentDetailsCoordinator>(navigation);
        auto screen = UIKit::make<VTAppointmentDetailsViewController>(viewModel, details);
        viewModel->setView(screen);
        navigation->pushViewController(screen, true);
    }
    // Keeps the coordinator of the details opened last alive after the call that made it has
    // returned. Opening another appointment replaces it.
    std::shared_ptr<VTAppointmentDetailsCoordinator> details;

private:
    // Weak, because the navigation controller holds the screens and the list is given this
    // coordinator. An owning pointer back could close a ring that never lets go.
    std::weak_ptr<UIKit::UINavigationController> navigation_;
    std::shared_ptr<FakeAppointmentService> appointments_;
};

// Searches depth first and returns the first table it meets. The reference is good for as long as
// the screen's view keeps that table. A screen without one throws, so the test fails here and not
// at a later use.
UIKit::UITableView& tableOf(UIKit::UIViewController& screen) {
    // A std::function, because the lambda has to be able to call itself by name.
    std::function<std::shared_ptr<UIKit::UITableView>(const std::shared_ptr<UIKit::UIView>&)> search =
        [&](const std::shared_ptr<UIKit::UIView>& view) -> std::shared_ptr<UIKit::UITableView> {
        if (auto table = std::dynamic_pointer_cast<UIKit::UITableView>(view))
            return table;
        for (const auto& subview : view->subviews())
            if (auto found = search(subview))
                return found;
        return nullptr;
    };
    auto table = search(screen.view());
    if (!table)
        throw std::logic_error("no table");
    return *table;
}

// The first row in view and how far its top lies below the top of the table's bounds.
struct Place {
    Foundation::IndexPath row;
    // Negative when the row is partly scrolled off: a row starting at 480 with the content
    // scrolled to 500 gives -20.
    double offset = 0;
};
// Gives nothing when no row is visible. The smallest index path is searched for, so the order in
// which the table lists its rows does not matter.
std::optional<Place> placeOf(UIKit::UITableView& table) {
    auto rows = table.indexPathsForVisibleRows();
    if (rows.empty())
        return std::nullopt;
    const auto first = *std::min_element(rows.begin(), rows.end());
    return Place{first, table.rectForRow(first).minY() - table.contentOffset().y};
}

// What the patient sees of the table: rows drawn below the bars and above the bottom inset.
bool showsRows(UIKit::UITableView& table) {
    // The insets are the parts covered by bars. Scrolled to 500 in a table 800 high with insets of
    // 90 and 80, the patient sees content from 590 to 1220.
    const auto inset = table.adjustedContentInset();
    const double top = table.contentOffset().y + inset.top;
    const double bottom = table.contentOffset().y + table.bounds().height() - inset.bottom;
    // A row counts when more than one point of it reaches into that range, so a hairline at the
    // edge does not pass for content.
    for (const auto& cell : table.visibleCells())
        if (cell->frame().maxY() > top + 1 && cell->frame().minY() < bottom - 1)
            return true;
    return false;
}

// Members are destroyed in reverse order: list and coordinator go before the driver and the
// services they use, and the zone and locale overrides are lifted last.
struct AppointmentsKeepPlace : ::testing::Test {
    AppointmentsKeepPlace() {
        net.setNetwork(true);
        std::vector<std::shared_ptr<VTAppointmentModel>> upcoming;
        for (int day = 10; day >= 1; --day) { // latest first, as the server sorts
            // The members are built before this body runs, so the driver's clock already applies:
            // from 15 December, a10 falls on 25 December and a1 on 16 December.
            auto card = appointment("a" + std::to_string(day), Foundation::Date::now() + day * 86400.0);
            card->practitioner = VTPractitionerModel::make();
            card->practitioner->name = "Anna Berg";
            card->practitionerId = "pr-1";
            card->locationId = "loc-1";
            card->locationName = "main street clinic";
            std::string notes;
            // Twelve sentences are long enough for the details to shorten the notes and offer to
            // show more.
            for (int sentence = 0; sentence < 12; ++sentence)
                notes += "Bring your insurance card, a list of your medicines and any recent results. ";
            card->notes = notes;
            // List and details share one card object, so what the details load agrees with the
            // card that was tapped.
            appointments->details[*card->appointmentId.get()] = card;
            upcoming.push_back(card);
        }
        appointments->upcoming = upcoming;
    }

    // The list is placed in the navigation controller before that becomes the root, so it is the
    // first screen to appear. Returning void is what allows the ASSERT macros in here.
    void open() {
        auto viewModel = UIKit::make<VTAppointmentListViewModel>(appointments, requests);
        coordinator = std::make_shared<ListCoordinator>(navigation, appointments);
        list = UIKit::make<VTAppointmentListViewController>(viewModel, coordinator);
        // Registered with the driver's leak check while a reference is at hand. The local pointer
        // is gone once open() returns.
        driver.leaks().watch(viewModel);
        navigation->setViewControllers({list}, false);
        driver.setRoot(navigation);
        driver.finishAnimations();
        ASSERT_TRUE(listSettled());
    }
    // A stopped spinner alone would also fit a list that has not begun to load, so there must be
    // sections as well.
    bool listSettled() {
        return eventually([&] {
            driver.runLoop();
            driver.finishAnimations();
            return !loading() && list->viewModel()->numberOfSections() > 0;
        });
    }
    // Looks at the direct subviews of the list's view and goes by the first spinner found. Without
    // one the list counts as not loading.
    bool loading() {
        for (const auto& subview : list->view()->subviews())
            if (auto spinner = std::dynamic_pointer_cast<UIKit::UIActivityIndicatorView>(subview))
                return spinner->isAnimating();
        return false;
    }
    // Returns null when the card cannot be tapped or no details screen comes up, so callers assert
    // the result.
    std::shared_ptr<VTAppointmentDetailsViewController> openDetails(const Foundation::IndexPath& card) {
        auto& table = tableOf(*list);
        if (!driver.tap(table.cellForRow(card)))
            return nullptr;
        std::shared_ptr<VTAppointmentDetailsViewController> details;
        eventually([&] {
            driver.runLoop();
            driver.finishAnimations();
            details =
                std::dynamic_pointer_cast<VTAppointmentDetailsViewController>(driver.visibleController());
            // The screen is visible before its data is there, so the wait goes on until the first
            // section has rows.
            return details && tableOf(*details).numberOfRows(0) > 0;
        });
        return details;
    }

    Foundation::ScopedTimeZoneOverride zone{Foundation::TimeZone::gmt()};
    Foundation::ScopedLocaleOverride locale{Foundation::Locale("en_US")};
    ScopedNetworkHub net;
    std::shared_ptr<FakeAppointmentService> appointments = std::make_shared<FakeAppointmentService>();
    std::shared_ptr<FakeServiceRequestService> requests = std::make_shared<FakeServiceRequestService>();
    std::shared_ptr<UIKit::UINavigationController> navigation = UIKit::make<UIKit::UINavigationController>();
    TestSupport::CheckedScreenDriver driver; // its virtual clock: 2026-12-15 18:30 GMT
    std::shared_ptr<ListCoordinator> coordinator;
    std::shared_ptr<VTAppointmentListViewController> list;
};

TEST_F(AppointmentsKeepPlace, ScrolledDownThenDetailsAndBackTheSameCardsShow) {
    open();
    auto& table = tableOf(*list);
    // Without clearly more content than screen, the scrolling below would have nowhere to go and
    // the test would pass for no reason.
    ASSERT_GT(table.contentSize().height, 1.5 * table.bounds().height())
        << "ten cards fill more than the screen";
    driver.scroll(table, {0, 500});
    driver.finishAnimations();
    driver.scroll(table, {0, 500});
    driver.finishAnimations();
    // Measured once the scrolling has come to rest, as it is compared to within half a point
    // later.
    const auto before = placeOf(table);
    ASSERT_TRUE(before);
    // At least the third row is on top. Near the start of the list, a jump back to the top could
    // hardly be told from a place that was kept.
    ASSERT_GT(before->row.row(), 1) << "scrolled down";
    const auto fetches = appointments->payloadCount();

    auto shown = table.indexPathsForVisibleRows();
    std::sort(shown.begin(), shown.end());
    // A card in the middle is clear of the bars, where a row at the edge could be partly covered.
    // With five rows visible this takes the one at index 2.
    auto details = openDetails(shown[shown.size() / 2]); // a card in the middle of the screen
    ASSERT_TRUE(details);
    auto back = details->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back && driver.tap(back->view()));
    // The list still has its old sections, so listSettled() by itself could pass before the new
    // load had even begun. Waiting for two more requests than before the details opened rules that
    // out.
    ASSERT_TRUE(eventually([&] { return appointments->payloadCount() >= fetches + 2; }))
        << "back loads again";
    ASSERT_TRUE(listSettled());
    EXPECT_EQ(driver.visibleController(), list);

    EXPECT_TRUE(showsRows(table)) << "not blank";
    EXPECT_LE(table.contentOffset().y, table.maximumContentOffset().y);
    const auto after = placeOf(table);
    ASSERT_TRUE(after);
    // Both are needed: the same row on top, and that row at the same height. The row alone would
    // allow a shift of almost a whole card.
    EXPECT_EQ(after->row, before->row);
    EXPECT_NEAR(after->offset, before->offset, 0.5);
    EXPECT_TRUE(driver.find("addButton"));
}

TEST_F(AppointmentsKeepPlace, LongNotesOpenedScrolledToTheirEndAndClosedLeaveRowsInView) {
    open();
    auto details = openDetails({0, 0});
    ASSERT_TRUE(details);
    auto& table = tableOf(*details);
    // The notes are the last row of section 0. The path is built as row, then section.
    const auto notes = Foundation::IndexPath(table.numberOfRows(0) - 1, 0);
    // Looks the cell up on each tap, as opening or closing the notes may replace it. The result is
    // false when the row is out of view. Animations are finished before returning, so heights read
    // afterwards are final.
    auto tapNotes = [&] {
        auto cell = table.cellForRow(notes);
        const bool tapped = cell && driver.tap(cell);
        driver.runLoop();
        driver.finishAnimations();
        return tapped;
    };
    const double closed = table.contentSize().height;
    ASSERT_TRUE(tapNotes()); // Show more
    const double opened = table.contentSize().height;
    // Opening has to add real height, or the end of the table would be reached without scrolling
    // through the notes.
    ASSERT_GT(opened, closed + 200) << "the whole notes";
    // Stops at the end of the content, and after ten flicks in any case, which is up to 4000
    // points, so a table that does not move cannot hang the test.
    for (int flick = 0; flick < 10 && table.contentOffset().y < table.maximumContentOffset().y; ++flick) {
        driver.scroll(table, {0, 400});
        driver.finishAnimations();
    }
    ASSERT_EQ(table.contentOffset().y, table.maximumContentOffset().y) << "at the end";
    ASSERT_TRUE(driver.findText("Show less"));

    // Closing at the very end is the hard case, because the content shrinks beneath the offset.
    // Leaving insets aside, 2000 points in a view of 800 end at 1200. Cut to 1100 points they end
    // at 300, and an offset left at 1200 would show a blank table.
    ASSERT_TRUE(tapNotes()); // Show less
    ASSERT_TRUE(driver.findText("Show more"));
    EXPECT_LT(table.contentSize().height, opened);
    EXPECT_LE(table.contentOffset().y, table.maximumContentOffset().y) << "the offset follows the content";
    EXPECT_TRUE(showsRows(table));
    // The table gives a cell for a row it is currently showing, so null here would mean the
    // patient lost the notes they had just closed.
    auto cell = table.cellForRow(notes);
    ASSERT_TRUE(cell) << "the notes stay in view";
    EXPECT_TRUE(driver.isVisible(*cell));
    // The cancel button must also still be on screen after the jump in height, not just present in
    // the view tree.
    auto cancel = driver.find("cancelAppointmentButton");
    ASSERT_TRUE(cancel);
    EXPECT_TRUE(driver.isVisible(*cancel));
}

} // namespace
