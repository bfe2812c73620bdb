// The appointment details against scriptable services: which loads start, which rows a partial
// load still shows, the opening-hours text, the directions address, the row taps, adding to the
// calendar through the event editor, the cancel button's rule, back, and the screen's release.

#include "AppTestSupport/AppointmentsTestSupport.h"

#include "EventKit/EKEventStore.h"
#include "EventKitUI/EKEventEditViewController.h"
#include "Foundation/Locale.h"
#include "Foundation/ProcessInfo.h"
#include "Foundation/TimeZone.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "Typorum/Elements/TypographyButton.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/URLOpener.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/VTEventCalendarManager.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinatorInput.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewModel.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewDataSource.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace VantraCore;
using namespace AppointmentsTest;
using LoginTestSupport::eventually;

namespace {

// Days and times are raw values such as "mon" and "08:30:00"; turning them into display text is
// left to the view model under test.
std::shared_ptr<VTHoursOfOperationModel> hours(std::vector<std::string> days, std::string opening,
                                               std::string closing) {
    auto model = VTHoursOfOperationModel::make();
    model->daysOfWeek = std::move(days);
    model->openingTime = std::move(opening);
    model->closingTime = std::move(closing);
    return model;
}

// Holds one booked appointment with its practitioner and location behind three fake services. The
// tests change the fakes, call open() and then wait for the load themselves.
struct AppointmentDetailsTest : ::testing::Test {
    AppointmentDetailsTest() {
        // The network is on by default; the test for a missing network turns it off and on again.
        net.setNetwork(true);
        auto booked =
            appointment("apt-1", Foundation::Date::fromTimeIntervalSince1970(1797445800)); // Dec 16, 18:30
        booked->practitionerId = "pr-1";
        booked->locationId = "loc-1";
        booked->locationName = "main street clinic";
        booked->notes = "Bring your insurance card and a list of your medicines.";
        appointments->details["apt-1"] = booked;
        // The calendar manager is shared by the whole process, so each test gives it a new store
        // and does not inherit one from an earlier test.
        VTEventCalendarManager::shared().setStore(EventKit::EKEventStore::make());
    }
    ~AppointmentDetailsTest() override {
        ::unsetenv("VANTRA_CALENDAR_ACCESS");
        // The preferred place and the calendar variable both live outside the fixture and would
        // otherwise leak into the next test.
        VantraCoreServices::shared().userPreferredLocation.store(std::nullopt);
    }

    // Does not wait for the load, because some tests expect none. Called again, it pushes a new
    // screen on the same stack with the same fakes, so changes made to them between calls reach
    // the new screen.
    void open(const std::string& id = "apt-1") {
        viewModel = UIKit::make<VTAppointmentDetailsViewModel>(appointments, practitioners, locations, id);
        coordinator = std::make_shared<VTAppointmentDetailsCoordinator>(navigation);
        screen = UIKit::make<VTAppointmentDetailsViewController>(viewModel, coordinator);
        driver.leaks().watch(viewModel);
        driver.leaks().watch(coordinator);
        viewModel->setView(screen);
        navigation->pushViewController(screen, false);
        driver.finishAnimations();
    }
    // Turns the run loop, then asks whether there is at least one row. A load that ends without
    // rows never satisfies this, so a test expecting that needs another sign.
    bool loaded() {
        driver.runLoop();
        return viewModel->numberOfRowsInSections() > 0 || !viewModel->rows().empty();
    }
    // Each row's kind and whether it has data.
    std::vector<std::string> rows() {
        // Pairs each row's kind with a check of its data, so a row that is listed but empty reads
        // as "contact (no data)" and fails a comparison with "contact".
        std::vector<std::string> result;
        for (std::size_t i = 0; i < viewModel->rows().size(); ++i) {
            // Indexed by the enum's number, so the names must keep the order of
            // VTAppointmentDetailsRow.
            const char* names[] = {"provider", "location", "contact", "notes"};
            result.push_back(std::string(names[int(viewModel->rows()[i])]) +
                             (viewModel->dataForRowAt({std::int64_t(i), 0}) ? "" : " (no data)"));
        }
        return result;
    }

    // Replaces the hours instead of adding to them, so each case has a single entry. Closing time
    // is fixed at 17:00:00, which the expected texts show as 5:00 pm.
    void setHours(std::vector<std::string> days, std::string opening) {
        auto& set = locations->location->hoursOfOperation;
        for (const auto& old : set.get())
            set.remove(old);
        set.add(hours(std::move(days), std::move(opening), "17:00:00"));
    }

    // The expected texts, such as "6:30 PM" and "Wednesday, Dec 16", depend on the zone and
    // locale. Declared first, both overrides are in force before the other members are built and
    // stay until those are gone.
    Foundation::ScopedTimeZoneOverride zone{Foundation::TimeZone::gmt()};
    Foundation::ScopedLocaleOverride locale{Foundation::Locale("en_US")};
    ScopedNetworkHub net;
    std::shared_ptr<FakeAppointmentService> appointments = std::make_shared<FakeAppointmentService>();
    std::shared_ptr<FakePractitionerService> practitioners = std::make_shared<FakePractitionerService>();
    std::shared_ptr<FakeLocationService> locations = std::make_shared<FakeLocationService>();
    std::shared_ptr<UIKit::UIViewController> list = UIKit::make<UIKit::UIViewController>();
    std::shared_ptr<UIKit::UINavigationController> navigation =
        UIKit::make<UIKit::UINavigationController>(list);
    // Takes navigation in its initialiser, so it must stay declared after that member.
    TestSupport::CheckedScreenDriver driver{navigation};
    std::shared_ptr<VTAppointmentDetailsViewModel> viewModel;
    std::shared_ptr<VTAppointmentDetailsCoordinator> coordinator;
    std::shared_ptr<VTAppointmentDetailsViewController> screen;
};

TEST_F(AppointmentDetailsTest, AnEmptyIdOrNoNetworkLoadsNothing) {
    // The network is on here, so the empty id alone has to stop the read.
    open("");
    driver.runLoop();
    EXPECT_EQ(appointments->detailReads, 0);

    net.setNetwork(false);
    open();
    driver.runLoop();
    EXPECT_EQ(appointments->detailReads, 0);
    // No value, not an empty text, stands for details that have not been loaded.
    EXPECT_EQ(viewModel->serviceType(), std::nullopt);

    net.setNetwork(true); // the screen loads by itself when the network returns
    ASSERT_TRUE(eventually([&] { return loaded(); }));
    // The screen shows the service type with capitals, while the calendar test below finds the
    // same words in lower case in the saved event.
    EXPECT_EQ(viewModel->serviceType(), "Annual Physical");
    EXPECT_EQ(viewModel->dateTime(), "Wednesday, Dec 16 at 6:30 PM");
}

TEST_F(AppointmentDetailsTest, EachRowShowsFromWhatItNeedsSoOneFailedReadHidesOnlyItsRows) {
    setHours({"mon", "tue", "wed"}, "08:30:00");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> rows;
    };
    // The provider row goes with the practitioner read and the contact row with the location read.
    // Notes survive both, and without the appointment no row is left. No location row is listed
    // even when all is found; the directions test sets an address and then finds that row.
    const Case cases[] = {
        {"all found", [] {}, {"provider", "contact", "notes"}},
        {"practitioner read fails", [&] { practitioners->fails = true; }, {"contact", "notes"}},
        {"location read fails", [&] { locations->fails = true; }, {"provider", "notes"}},
        {"appointment read fails", [&] { appointments->failures = {"details"}; }, {}},
    };
    for (const auto& c : cases) {
        // The fakes are shared by the cases, so the failures of the previous case are cleared
        // before the next one is arranged.
        practitioners->fails = false;
        locations->fails = false;
        appointments->failures.clear();
        c.arrange();
        // Earlier cases have already added to this count, so a new read is recognised by the count
        // growing past this value.
        const int before = appointments->detailReads;
        open();
        ASSERT_TRUE(eventually([&] {
            driver.runLoop();
            // The loaded() helper would wait in vain for the case without rows. A new read plus a
            // visible first subview is taken as the end of the load instead.
            return appointments->detailReads > before &&
                   screen->view()->subviews().at(0)->isHidden() == false;
        })) << c.name;
        EXPECT_EQ(rows(), c.rows) << c.name;
    }
}

TEST_F(AppointmentDetailsTest, OpeningHoursNameTheDaysAsARangeOnlyWhenTheyFollowEachOther) {
    struct Case {
        std::vector<std::string> days;
        std::string opening;
        std::optional<std::string> text;
    };
    // Days become a range when each follows the one before within the week: mon to fri gives "Mon
    // - Fri", while mon, wed, fri are listed. Sat, sun, mon are listed too, since they run past
    // the week's end. The unknown "holiday" is dropped, which leaves mon and tue as a range. An
    // opening time of "9:00", without the full hours, minutes and seconds form, gives no text at
    // all.
    const Case cases[] = {
        {{"mon", "tue", "wed", "thu", "fri"}, "08:30:00", "Hours: Mon - Fri\n8:30 am - 5:00 pm"},
        {{"mon", "wed", "fri"}, "08:30:00", "Hours: Mon, Wed, Fri\n8:30 am - 5:00 pm"},
        {{"sat", "sun", "mon"}, "08:30:00", "Hours: Sat, Sun, Mon\n8:30 am - 5:00 pm"},
        {{"mon", "holiday", "tue"}, "08:30:00", "Hours: Mon - Tue\n8:30 am - 5:00 pm"},
        {{"mon"}, "08:30:00", "Hours: Mon\n8:30 am - 5:00 pm"},
        {{"mon", "tue"}, "9:00", std::nullopt},
    };
    for (const auto& c : cases) {
        // The hours go in before the screen opens, so that its load picks them up.
        setHours(c.days, c.opening);
        open();
        ASSERT_TRUE(eventually([&] { return loaded(); }));
        EXPECT_EQ(viewModel->getContactInfo(), c.text) << c.days.front();
    }
}

TEST_F(AppointmentDetailsTest, DirectionsGoFromThePreferredPlaceOnlyToALocationWithAPosition) {
    auto address = VTAddressModel::make();
    locations->location->address = address;
    address->line = std::vector<std::string>{"12 Main Street"};
    address->city = "Springfield";
    open();
    ASSERT_TRUE(eventually([&] { return loaded(); }));
    // The two missing parts are tested one after the other: first the starting place, then, with
    // that set, the location's position.
    EXPECT_FALSE(viewModel->getDirectionURL()) << "no preferred place";
    VantraCoreServices::shared().userPreferredLocation.store(
        VTGMPlaceDetailModel("Home", "", "", VTGMGeometryModel(VTGMLocation(37.5, -122.25))));
    EXPECT_FALSE(viewModel->getDirectionURL()) << "no position to go to";

    auto position = VTPositionModel::make();
    position->latitude = Foundation::Decimal::fromDouble(40.7128);
    position->longitude = Foundation::Decimal::fromDouble(-74.006);
    locations->location->position = position;
    // The position was added after the load and no reload follows, so the view model must be
    // reading the same location object that the test changes.
    const auto url = viewModel->getDirectionURL();
    ASSERT_TRUE(url);
    // The preferred place is the start and the clinic the destination, each with its latitude
    // first.
    EXPECT_EQ(url->absoluteString(), "https://maps.apple.com/?saddr=37.5,-122.25&&daddr=40.7128,-74.006");

    // The location row opens it; the contact row calls the number as stored.
    const auto index = [&](VTAppointmentDetailsRow row) {
        // Which rows exist depends on the loaded data, so a row is looked up by its kind and not
        // by a fixed number.
        for (std::size_t i = 0; i < viewModel->rows().size(); ++i)
            if (viewModel->rows()[i] == row)
                return Foundation::IndexPath(std::int64_t(i), 0);
        // A missing row ends the test with a clear message, where a made-up index path would tap
        // something else.
        throw std::logic_error("row missing");
    };
    UIKit::UIApplication::shared().addQueriesScheme("telprompt"); // a device that places calls
    viewModel->didSelectAt(index(VTAppointmentDetailsRow::location));
    viewModel->didSelectAt(index(VTAppointmentDetailsRow::contact));
    const auto& opened = driver.urlOpener()->opened;
    // The taps are recorded in order, so entry 0 is the directions and entry 1 the call.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].absoluteString(), url->absoluteString());
    EXPECT_EQ(opened[1].absoluteString(), "telprompt://5550104477");
}

TEST_F(AppointmentDetailsTest, NotesOpenAndCloseWithoutALoad) {
    open();
    ASSERT_TRUE(eventually([&] { return loaded(); }));
    // Taken after the load, so a later difference could come only from the taps.
    const auto reads = appointments->detailReads;
    // The notes are the last row, as the expected lists above also show.
    const Foundation::IndexPath notes(std::int64_t(viewModel->rows().size() - 1), 0);
    // The notes start closed. The first tap opens them, with 0 lines meaning no limit and the
    // offer to show less; the second goes back to 2 lines.
    for (const auto& [info, lines] : {std::pair{"Show less", 0}, std::pair{"Show more", 2}}) {
        viewModel->didSelectAt(notes);
        // The row data is asked for again after each tap, because the tap changes what it says.
        const auto data = viewModel->dataForRowAt(notes);
        EXPECT_EQ(data->info(), info);
        EXPECT_EQ(data->numberOfLines(), lines);
    }
    EXPECT_EQ(appointments->detailReads, reads);
}

TEST_F(AppointmentDetailsTest, AddToCalendarOpensTheEditorWhoseAddSavesTheEvent) {
    ::setenv("VANTRA_CALENDAR_ACCESS", "granted", 1);
    // Removes a calendar file left by an earlier run, so that the text found below must come from
    // this one. It is no error if there is none.
    std::filesystem::remove(Foundation::applicationDataDirectory() / "Calendar.ics");
    open();
    ASSERT_TRUE(eventually([&] { return loaded(); }));
    ASSERT_TRUE(driver.tap("addToCalendarButton"));
    // The editor does not have to appear within the tap itself, so the test waits until it is the
    // visible controller.
    ASSERT_TRUE(eventually([&] {
        driver.finishAnimations();
        return std::dynamic_pointer_cast<EventKitUI::EKEventEditViewController>(driver.visibleController()) !=
               nullptr;
    }));
    ASSERT_TRUE(driver.tap(EventKitUI::EKEventEditViewController::addButtonIdentifier));
    driver.finishAnimations();
    EXPECT_EQ(driver.visibleController(), screen) << "dismissed after saving";
    // If nothing was saved the file does not open, the text stays empty and both searches fail.
    std::ifstream file(Foundation::applicationDataDirectory() / "Calendar.ics");
    std::stringstream ics;
    ics << file.rdbuf();
    // The event carries the appointment's texts as stored, in lower case, and not the capitalised
    // form on the screen.
    EXPECT_NE(ics.str().find("SUMMARY:annual physical"), std::string::npos) << ics.str();
    EXPECT_NE(ics.str().find("LOCATION:main street clinic"), std::string::npos);
}

TEST_F(AppointmentDetailsTest, RefusedCalendarAccessOpensNoEditor) {
    ::setenv("VANTRA_CALENDAR_ACCESS", "denied", 1);
    open();
    ASSERT_TRUE(eventually([&] { return loaded(); }));
    ASSERT_TRUE(driver.tap("addToCalendarButton"));
    // There is no event to wait for when nothing should happen. The condition is always false, so
    // the loop uses up its whole limit of 0.3 and gives an editor time to appear; the result is
    // ignored.
    eventually(
        [&] {
            driver.finishAnimations();
            return false;
        },
        0.3);
    EXPECT_EQ(driver.visibleController(), screen);
}

TEST_F(AppointmentDetailsTest, CancelWorksOnlyForTheAppointmentsOwnResource) {
    struct Case {
        nlohmann::json resource;
        bool enabled;
    };
    // Both the resource type and the id have to match. The first case has no participant and still
    // enables the button, although the cancellation form refuses such a body when it is sent.
    const Case cases[] = {
        {{{"resourceType", "Appointment"}, {"id", "apt-1"}}, true},
        {{{"resourceType", "Appointment"}, {"id", "apt-2"}}, false},
        {{{"resourceType", "Patient"}, {"id", "apt-1"}}, false},
        {nlohmann::json::object(), false},
    };
    for (const auto& c : cases) {
        // The stored appointment is changed in place, and the next open() reads it with the new
        // resource.
        appointments->details["apt-1"]->resource = c.resource;
        open();
        ASSERT_TRUE(eventually([&] { return loaded(); }));
        // The button is found in each case, so the rule disables it and does not hide it.
        auto button = std::dynamic_pointer_cast<UIKit::UIControl>(driver.find("cancelAppointmentButton"));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.resource.dump();
    }
    // The last, enabled case opens the cancellation on the same stack.
    appointments->details["apt-1"]->resource = cases[0].resource;
    open();
    ASSERT_TRUE(eventually([&] { return loaded(); }));
    ASSERT_TRUE(driver.tap("cancelAppointmentButton"));
    driver.finishAnimations();
    // The cancellation is the top of the navigation stack, which means it was pushed and not
    // presented.
    EXPECT_TRUE(
        std::dynamic_pointer_cast<VTAppointmentCancelViewController>(navigation->topViewController()));
}

TEST_F(AppointmentDetailsTest, BackReturnsToTheListAndReleasesTheScreen) {
    open();
    ASSERT_TRUE(eventually([&] { return loaded(); }));
    // The weak references have to be taken while the fixture still holds the objects.
    std::weak_ptr<VTAppointmentDetailsViewController> weakScreen = screen;
    std::weak_ptr<VTAppointmentDetailsViewModel> weakViewModel = viewModel;
    std::weak_ptr<VTAppointmentDetailsCoordinator> weakCoordinator = coordinator;
    // Drops the fixture's own references, so that these cannot keep the screen alive once it has
    // left the stack.
    screen.reset();
    viewModel.reset();
    coordinator.reset();
    // The screen is reached through the stack, since the fixture's pointer is now empty, and no
    // local strong reference to it is kept.
    auto back = navigation->topViewController()->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back);
    ASSERT_TRUE(driver.tap(back->view()));
    driver.finishAnimations();
    EXPECT_EQ(navigation->topViewController(), list);
    // Work still pending may hold the objects for a moment after the pop, so the run loop turns
    // until all three are gone.
    ASSERT_TRUE(eventually([&] {
        driver.runLoop();
        return weakScreen.expired() && weakViewModel.expired() && weakCoordinator.expired();
    }));
}

TEST_F(AppointmentDetailsTest, AfterABookingBackReturnsTheSelectedTabToItsFirstScreen) {
    // The booking flow presented over the tab, its confirmation pushing the details.
    auto tabRoot = UIKit::make<UIKit::UIViewController>();
    auto tab = UIKit::make<UIKit::UINavigationController>(tabRoot);
    auto tabs = UIKit::make<UIKit::UITabBarController>();
    tabs->setViewControllers({tab}, false);
    // Moves the driver from the fixture's stack to the tab bar, because that stack is presented
    // over a tab here.
    driver.setRoot(tabs);
    // The back step needs a way to the selected tab, so an app coordinator for this window is
    // registered before the details start.
    net.hub.hub->setAppCoordinator(std::make_shared<VTAppCoordinator>(
        driver.window(), std::make_shared<ShellTestSupport::FakeSignInClient>()));
    tab->present(navigation, false);
    driver.finishAnimations();
    // This reference to the coordinator ends with the statement, so the test holds nothing but the
    // screen it pushed.
    std::make_shared<VTAppointmentDetailsCoordinator>(navigation)
        ->start(VTAppointmentDetailsCoordinatorInput{"Upcoming", "apt-1",
                                                     AppointmentDetailsEntry::appointmentSuccess});
    driver.finishAnimations();
    auto details =
        std::dynamic_pointer_cast<VTAppointmentDetailsViewController>(navigation->topViewController());
    ASSERT_TRUE(details);
    // The title is built from the input: "Upcoming" becomes "Upcoming Appointment".
    EXPECT_EQ(details->title(), "Upcoming Appointment");
    // No server answers the coordinator's own services: the failed load's alert goes first.
    ASSERT_TRUE(driver.waitFor([&] { return driver.visibleAlert() != nullptr; }));
    // The alert lies over the screen, so it has to be closed before the back button is tapped.
    ASSERT_TRUE(driver.tapAlertAction("Ok"));
    driver.finishAnimations();
    auto back = details->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back && driver.tap(back->view()));
    driver.finishAnimations();
    // The appointmentSuccess entry changes what back does: the presented stack is dismissed, where
    // the test before this one just popped to the list.
    EXPECT_EQ(driver.visibleController(), tabRoot) << "the booking flow is closed";
}

TEST_F(AppointmentDetailsTest, TheDetailsLookAsDesigned) {
    // Fills in the address parts and opening hours so that the picture has the location and
    // contact texts to show.
    auto address = VTAddressModel::make();
    address->line = std::vector<std::string>{"12 Main Street"};
    address->city = "Springfield";
    address->state = "IL";
    address->postalCode = "62704";
    locations->location->address = address;
    setHours({"mon", "tue", "wed", "thu", "fri"}, "08:30:00");
    open();
    ASSERT_TRUE(eventually([&] { return loaded(); }));
    driver.finishAnimations();
    // Compared after the load and the animations have finished, so the picture is of a screen at
    // rest.
    const auto match = driver.matchesGolden(TestSupport::sourceDirectory() /
                                            "Tests/VantraCoreViews/golden/AppointmentDetails.png");
    EXPECT_TRUE(match.matches) << match.message;
}

} // namespace
