// The schedule's searches and grouping at a fixed clock and zone: the months each search asks
// for (first search, list pages, calendar months, the twelve-month limit), the payload sent,
// day rows and time chips built from unordered slots, each slot once whatever order the answers
// come in, and a failed search reported once with its months kept.

#include "AppTestSupport/BookingFlowTestSupport.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "Foundation/Locale.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/Testing/VirtualClock.h"
#include "Foundation/TimeZone.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewModel.h"
#include "VantraCore/Utilities/Extensions/NotificationNames.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace VantraCore;
using namespace BookingFlowTestSupport;
using Foundation::Date;

namespace {

// Counts the calls by kind. The tests wait on ended, so it also serves as their signal that a
// search has been dealt with.
struct RecordingScheduleView : VTScheduleAppointmentViewBehaviour {
    int started = 0, ended = 0, failed = 0, changed = 0;
    std::vector<VTBookAppointmentTransaction> chosen;
    void serviceStarted() override { ++started; }
    void serviceEnded() override { ++ended; }
    void searchFailed() override { ++failed; }
    void slotsChanged() override { ++changed; }
    void navigateToSchedule(const VTBookAppointmentTransaction& t) override { chosen.push_back(t); }
};

// The text is GMT, while rows and chips show local time five hours earlier: 14:00 here becomes a
// chip reading 9:00 AM.
std::shared_ptr<VTAppointmentSlotModel> slotAt(const std::string& id, const std::string& gmtText) {
    auto model = slot();
    model->slotId = id;
    model->startDate = DateCalendar::toDate(
        gmtText, DateCalendar::DateFormatType::custom("yyyy-MM-dd'T'HH:mm:ss"), Foundation::TimeZone::gmt());
    return model;
}

// Keeps the slots in the order given, so a test can hand them over unsorted and see what the model
// makes of them.
std::shared_ptr<VTAppointmentModel>
appointmentWith(const std::vector<std::shared_ptr<VTAppointmentSlotModel>>& slots) {
    auto appointment = VTAppointmentModel::make();
    for (const auto& s : slots)
        appointment->appointmentSlots.add(s);
    return appointment;
}

struct ScheduleModelTest : ::testing::Test {
    Opener opener;
    // A fixed offset without daylight saving, so the same five hours apply to every date used
    // here, before and after the spring change.
    Foundation::ScopedTimeZoneOverride zone{*Foundation::TimeZone::fromSecondsFromGMT(-5 * 3600)};
    std::shared_ptr<ScriptedSlotService> service = std::make_shared<ScriptedSlotService>();
    std::shared_ptr<RecordingScheduleView> view = std::make_shared<RecordingScheduleView>();
    std::shared_ptr<VTScheduleAppointmentViewModel> model;

    // The clock is set before the model is made, so whatever the model takes from the current time
    // belongs to the test's date. The record is filled with the values the payload checks look
    // for.
    void startAt(double unixTime) {
        opener.driver.clock().set(unixTime);
        VTBookAppointmentTransaction record;
        record.patientID = "pat-1";
        record.selectedLocationData = location("north clinic", "active");
        record.practitionerData = VTPractitionerModel::make();
        record.practitionerData->id = "pr-01";
        record.appointmentVisitType = VTAppointmentTypeModel("95014", "Office Visit");
        model = UIKit::make<VTScheduleAppointmentViewModel>(service, record);
        model->setView(view);
    }
    // The number is the running total for the whole test, not the calls since the last wait. It is
    // compared for equality, so one serviceEnded too many fails as surely as one too few.
    void settle(int ended) {
        ASSERT_TRUE(eventually([&] { return view->ended == ended && !model->isSearching(); }));
    }
};

constexpr double march10At1430Local = 1741635000; // 2025-03-10T19:30:00Z
// Noon local time on a 31st, a day that February and April do not have, which makes month
// arithmetic from it delicate.
constexpr double january31Noon = 1738342800;      // 2025-01-31T17:00:00Z

// With three months to a search, the limit of twelve is reached after four: the first search and
// three list pages.
TEST_F(ScheduleModelTest, SearchesAskForThreeMonthsAtATimeUpToTwelve) {
    startAt(march10At1430Local);
    model->fetchAppointmentSlots();
    settle(1);
    auto sent = service->payloads();
    ASSERT_EQ(sent.size(), 1u);
    // The search starts at the current moment, not at the start of the day or month: 2:30 PM local
    // is 19:30 GMT.
    EXPECT_EQ(sent[0].startTime, "2025-03-10T19:30:00");
    // Midnight local is 05:00 GMT, so the last second of 31 May reads as 04:59:59 on 1 June.
    EXPECT_EQ(sent[0].endTime, "2025-06-01T04:59:59") << "the whole of 31 May";
    EXPECT_EQ(sent[0].locationId, "north clinic");
    EXPECT_EQ(sent[0].practitionerId, "pr-01");
    EXPECT_EQ(sent[0].patientId, "pat-1");
    EXPECT_EQ(sent[0].appointmentType.code, "95014");
    EXPECT_EQ(view->started, 1);
    // Months without slots still get a section, marked empty, so the list shows a run of months
    // without holes.
    ASSERT_EQ(model->numberOfSections(), 3);
    EXPECT_EQ(model->getSectionDataForIndex(0).title, "March, 2025");
    EXPECT_EQ(model->getSectionDataForIndex(2).title, "May, 2025");
    EXPECT_EQ(model->getSectionDataForIndex(2).type, VTHeaderItemType::empty);
    // The path is row 0 of section 2. An empty month still has one row to display, and showing
    // that row is what brings the next page.
    EXPECT_TRUE(model->willDisplayLastRow({0, 2})) << "the last row of the last month asks for a page";
    EXPECT_FALSE(model->willDisplayLastRow({0, 1}));

    // Three pages reach twelve months; a fourth asks for nothing.
    for (int page = 1; page <= 4; ++page) {
        // The fourth call ends no search, so there is no new total to settle on. The run loop pass
        // after the loop gives a stray request the chance to show up before the payloads are
        // counted.
        model->fetchAppointmentSlotsForList();
        if (page <= 3)
            settle(1 + page);
    }
    opener.driver.runLoop();
    sent = service->payloads();
    ASSERT_EQ(sent.size(), 4u);
    // One second after the previous search ended, so two neighbouring pages neither overlap nor
    // leave a gap.
    EXPECT_EQ(sent[1].startTime, "2025-06-01T05:00:00");
    EXPECT_EQ(sent[1].endTime, "2025-09-01T04:59:59");
    // March 2025 up to and including February 2026.
    EXPECT_EQ(model->slotsForMonths().size(), 12u);
    EXPECT_EQ(view->started, 1) << "list pages start no loading state";
    EXPECT_FALSE(model->willDisplayLastRow({0, 11})) << "the twelfth month is the last page";

    // A month that was searched already starts nothing; a new one starts its own search.
    model->fetchAppointmentSlots(Date::fromTimeIntervalSince1970(march10At1430Local + 86400 * 20));
    opener.driver.runLoop();
    EXPECT_EQ(service->payloads().size(), 4u);
    EXPECT_EQ(view->started, 1);
}

// The Buddhist year is 543 ahead, so 2025 is shown as 2568. A payload built with the device's
// calendar would ask the server for that year.
TEST_F(ScheduleModelTest, SearchDatesAreGregorianOnADeviceWithAnotherCalendar) {
    // In place before the model is made, so that formatters set up along with the model already
    // see this locale.
    Foundation::ScopedLocaleOverride buddhist(Foundation::Locale("en_US@calendar=buddhist"));
    startAt(march10At1430Local);
    model->fetchAppointmentSlots();
    settle(1);
    const auto sent = service->payloads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].startTime, "2025-03-10T19:30:00");
    EXPECT_EQ(sent[0].endTime, "2025-06-01T04:59:59");
    EXPECT_EQ(model->getSectionDataForIndex(0).title, "March, 2568") << "what the person reads stays theirs";
}

// The first page covers January to March, and the next must begin at midnight on 1 April. Counting
// months on from the 31st could land on a shortened date or step over a month.
TEST_F(ScheduleModelTest, APageAfterTheLastDayOfAMonthStartsOnTheFirstOfTheMonthAfter) {
    startAt(january31Noon);
    model->fetchAppointmentSlots();
    settle(1);
    model->fetchAppointmentSlotsForList();
    settle(2);
    const auto sent = service->payloads();
    EXPECT_EQ(sent[0].endTime, "2025-04-01T04:59:59");
    EXPECT_EQ(sent[1].startTime, "2025-04-01T05:00:00");
    EXPECT_EQ(sent[1].endTime, "2025-07-01T04:59:59");
    std::vector<std::string> titles;
    for (const auto& section : model->sections())
        titles.push_back(section.title);
    // The whole list is compared, so a month that is skipped, repeated or out of order shows up
    // here even if the payload dates look right.
    EXPECT_EQ(titles, (std::vector<std::string>{"January, 2025", "February, 2025", "March, 2025",
                                                "April, 2025", "May, 2025", "June, 2025"}));
}

// Two searches overlap and the later one answers first. The result must be the same as if they had
// come in order.
TEST_F(ScheduleModelTest, SlotsBecomeDayRowsAndChipsEachSlotOnceWhateverTheOrderOfTheAnswers) {
    startAt(march10At1430Local);
    auto nine = slotAt("s-1", "2025-03-10T14:00:00");      // Mon 10 March, 9:00 AM local
    auto halfEight = slotAt("s-2", "2025-03-10T13:30:00"); // 8:30 AM
    auto tuesday = slotAt("s-3", "2025-03-11T15:00:00");   // Tue 11 March, 10:00 AM
    auto april = slotAt("s-4", "2025-04-02T18:00:00");     // Wed 2 April, 1:00 PM
    auto again = slotAt("s-1", "2025-03-10T14:00:00");     // the same slot in another answer
    // Call 0 is the first search and returns its slots out of order. The other call repeats s-1 as
    // a separate object, so a duplicate has to be known by its id and not by its pointer.
    service->answers = [&](std::size_t call) -> VTAppointmentServiceProtocol::AppointmentList {
        if (call == 0)
            return std::vector{appointmentWith({tuesday, nine}), appointmentWith({april})};
        return std::vector{appointmentWith({again, halfEight})};
    };
    // Has to come before the first fetch, or its answer could arrive ahead of the one for June.
    service->hold(0);
    model->fetchAppointmentSlots();
    // Ninety days after 10 March is 8 June, just outside the March to May search, so this starts a
    // second one.
    model->fetchAppointmentSlots(Date::fromTimeIntervalSince1970(march10At1430Local + 86400 * 90)); // June
    ASSERT_TRUE(eventually([&] { return service->payloads().size() == 2; }));
    // Gives the June answer time to be handled, so the zero below says that loading really
    // continues and not that nothing has happened yet.
    opener.driver.runLoop();
    EXPECT_EQ(view->ended, 0) << "loading lasts while a search runs";
    service->release(0);
    // Two searches that overlap end the loading state once, so the total is 1.
    settle(1);

    // Five slots were delivered, and s-1 counts once.
    EXPECT_EQ(model->appointmentSlots().size(), 4u);
    // March, April and May come from the first search and June from the second.
    ASSERT_EQ(model->numberOfSections(), 4);
    const auto& march = model->getSectionDataForIndex(0);
    ASSERT_EQ(march.slotItems.size(), 2u);
    EXPECT_EQ(march.slotItems[0].title, "MON");
    EXPECT_EQ(march.slotItems[0].description, "10");
    // Ordered by start time and not by arrival, and built from both answers: 8:30 came with the
    // June search, 9:00 with the first.
    ASSERT_EQ(march.slotItems[0].slotTime.size(), 2u);
    EXPECT_EQ(march.slotItems[0].slotTime[0].title, "8:30 AM");
    EXPECT_EQ(march.slotItems[0].slotTime[1].title, "9:00 AM");
    EXPECT_EQ(march.slotItems[1].title, "TUE");
    EXPECT_EQ(march.slotItems[1].slotTime[0].title, "10:00 AM");
    EXPECT_EQ(model->getSectionDataForIndex(1).slotItems[0].slotTime[0].title, "1:00 PM");
    EXPECT_EQ(model->getSectionDataForIndex(2).type, VTHeaderItemType::empty);
    EXPECT_EQ(model->getAppointmentDates().front(), halfEight->startDate.get());

    // The calendar shows the chosen day; a day without slots is one empty section.
    model->updateSelectedMonth(1);
    model->updateCalendarSelectionState(VTSlotViewType::calendar);
    ASSERT_EQ(model->numberOfSections(), 1);
    EXPECT_EQ(model->getSectionDataForIndex(0).title, "April, 2025");
    EXPECT_EQ(model->getSectionDataForIndex(0).slotItems[0].description, "2");
    // Three days on is 13 March, which has no slots.
    model->updateSelectedDate(Date::fromTimeIntervalSince1970(march10At1430Local + 86400 * 3));
    EXPECT_EQ(model->getSectionDataForIndex(0).type, VTHeaderItemType::empty);
    model->updateCalendarSelectionState(VTSlotViewType::list);
    // The selected month follows the selected date: picking 13 March moved it from April back to
    // section 0.
    EXPECT_EQ(model->getIndexOfSelectedMonth(), 0);

    // Puts the slot into the record the model was made with and passes that to the view, so the
    // patient travels along.
    model->transactionModelAddAppointmentSlot(april);
    ASSERT_EQ(view->chosen.size(), 1u);
    EXPECT_EQ(view->chosen[0].slotData, april);
    EXPECT_EQ(view->chosen[0].patientID, "pat-1");
}

TEST_F(ScheduleModelTest, SlotsWithoutAStartAreListedAfterTheDatedOnesInTheirOrder) {
    startAt(march10At1430Local);
    // These two get an id but no start date. The dated slot is placed between them in the answer,
    // so keeping the arrival order would split them.
    auto first = slot(), second = slot();
    first->slotId = "x-1";
    second->slotId = "x-2";
    auto nine = slotAt("s-1", "2025-03-10T14:00:00"); // 9:00 AM today
    service->answers = [&](std::size_t call) -> VTAppointmentServiceProtocol::AppointmentList {
        if (call == 0)
            return std::vector{appointmentWith({first, nine, second})};
        return std::vector<std::shared_ptr<VTAppointmentModel>>{};
    };
    model->fetchAppointmentSlots();
    settle(1);
    ASSERT_GE(model->numberOfSections(), 1);
    const auto& march = model->getSectionDataForIndex(0);
    ASSERT_EQ(march.slotItems.size(), 2u) << "the dated day, then one row of the undated";
    EXPECT_EQ(march.slotItems[0].description, "10");
    ASSERT_EQ(march.slotItems[1].slotTime.size(), 2u);
    // With no date to show, both the row and its chips carry a dash. The chips can then be told
    // apart by their models alone.
    EXPECT_EQ(march.slotItems[1].title, "-");
    EXPECT_EQ(march.slotItems[1].slotTime[0].title, "-");
    EXPECT_EQ(march.slotItems[1].slotTime[0].model, first);
    EXPECT_EQ(march.slotItems[1].slotTime[1].model, second);
}

TEST_F(ScheduleModelTest, FailedSearchesAreReportedOnceAndTheirMonthsStaySearched) {
    startAt(march10At1430Local);
    // The scripted service fails by throwing, and the same happens for each later call.
    service->answers = [](std::size_t) -> VTAppointmentServiceProtocol::AppointmentList {
        throw std::runtime_error("backend unavailable");
    };
    model->fetchAppointmentSlots();
    // A failed search ends the loading state just as a successful one does, so settle works here
    // too.
    settle(1);
    model->fetchAppointmentSlotsForList();
    settle(2);
    // Two searches failed, but the person is told once.
    EXPECT_EQ(view->failed, 1);
    // Both searches leave their three months behind as empty sections, so the list can still be
    // paged onwards.
    EXPECT_EQ(model->numberOfSections(), 6);
    for (const auto& section : model->sections())
        EXPECT_EQ(section.type, VTHeaderItemType::empty);
    // March was asked for by the failed search and counts as searched, so this sends no third
    // payload.
    model->fetchAppointmentSlots(Date::fromTimeIntervalSince1970(march10At1430Local));
    opener.driver.runLoop();
    EXPECT_EQ(service->payloads().size(), 2u) << "nothing is searched again on its own";
}

// A slot the backend refused as taken leaves the rows at once and stays out of a later answer
// that still carries it; a notice for a slot the schedule does not hold changes nothing.
TEST_F(ScheduleModelTest, ASlotRefusedAsTakenIsNoLongerOffered) {
    startAt(march10At1430Local);
    auto nine = slotAt("s-1", "2025-03-10T14:00:00");
    auto ten = slotAt("s-2", "2025-03-10T15:00:00");
    // The answer does not depend on the call, so the later search delivers the taken slot once
    // more.
    service->answers = [&](std::size_t) -> VTAppointmentServiceProtocol::AppointmentList {
        return std::vector{appointmentWith({nine, ten})};
    };
    model->fetchAppointmentSlots();
    settle(1);
    ASSERT_EQ(model->getSectionDataForIndex(0).slotItems[0].slotTime.size(), 2u);

    // Posts from another thread, as a network callback might. The join makes sure the post is
    // complete on return, but the model's reaction can still be waiting for the run loop.
    auto taken = [](const std::string& id) {
        std::thread([id] {
            Foundation::NotificationCenter::defaultCenter().post(appointmentSlotTaken, nullptr,
                                                                 {{slotTakenIdKey, id}});
        }).join();
    };
    taken("s-9");
    // Without this pass the zero below would prove nothing, as the notice might not have been
    // handled yet.
    opener.driver.runLoop();
    EXPECT_EQ(view->changed, 0);
    taken("s-1");
    ASSERT_TRUE(eventually([&] { return view->changed == 1; }));
    // Read after the change was reported, so it shows the rebuilt rows.
    const auto& times = model->getSectionDataForIndex(0).slotItems[0].slotTime;
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].title, "10:00 AM");

    // June has not been searched, so this really sends a request. Its answer holds both slots
    // again: s-1 is kept out as taken and s-2 is already there, which leaves one.
    model->fetchAppointmentSlots(Date::fromTimeIntervalSince1970(march10At1430Local + 86400 * 90));
    settle(2);
    EXPECT_EQ(model->appointmentSlots().size(), 1u) << "the taken slot came back";
}

} // namespace
