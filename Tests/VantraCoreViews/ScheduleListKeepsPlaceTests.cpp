// The slot schedule's list as a patient scrolls it: busy months fill more than the screen, a
// scroll down to the last day asks for the next months, and when they come the days the patient
// was looking at stay where they were, drawn, with the new months below.

#include "BookingFlowTestSupport.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "Foundation/Testing/VirtualClock.h"
#include "Foundation/TimeZone.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTScheduleAppointmentDelegate.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace BookingFlowTestSupport;

namespace {

struct NoFlow : VTScheduleAppointmentDelegate {
    void selectedSchedule(const VTBookAppointmentTransaction&) override {}
};

// Four slots on every third day of each month from March to August 2025: two lines of chips a day.
std::vector<std::shared_ptr<VTAppointmentSlotModel>> busyMonths() {
    std::vector<std::shared_ptr<VTAppointmentSlotModel>> slots;
    for (int month = 3; month <= 8; ++month)
        for (int day = 3; day <= 27; day += 3)
            for (const char* time : {"09:00", "10:00", "11:00", "13:00"}) {
                char text[32];
                std::snprintf(text, sizeof text, "2025-%02d-%02dT%s", month, day, time);
                auto model = slot();
                model->slotId = text;
                model->startDate = DateCalendar::toDate(
                    text, DateCalendar::DateFormatType::custom("yyyy-MM-dd'T'HH:mm"), std::nullopt);
                slots.push_back(model);
            }
    return slots;
}

TEST(ScheduleListKeepsPlace, TheDaysInViewStayOnScreenWhenTheNextMonthsLoad) {
    Opener opener;
    auto& driver = opener.driver;
    Foundation::ScopedTimeZoneOverride zone{*Foundation::TimeZone::fromSecondsFromGMT(-5 * 3600)};
    driver.clock().set(1741635000); // 10 Mar 2025, 2:30 PM local
    auto service = std::make_shared<ScriptedSlotService>();
    const auto slots = busyMonths();
    service->answers = [slots](std::size_t) -> VTAppointmentServiceProtocol::AppointmentList {
        auto appointment = VTAppointmentModel::make();
        for (const auto& s : slots)
            appointment->appointmentSlots.add(s);
        return std::vector{appointment};
    };
    service->hold(1); // the next months' answer waits until the test lets it through
    VTBookAppointmentTransaction record;
    record.patientID = "pat-1";
    auto viewModel = UIKit::make<VTScheduleAppointmentViewModel>(service, record);
    auto flow = std::make_shared<NoFlow>();
    auto screen = UIKit::make<VTScheduleAppointmentViewController>(viewModel, flow);
    viewModel->setView(screen);
    opener.navigation->setNavigationBarHidden(true, false);
    opener.navigation->pushViewController(screen, false);
    ASSERT_TRUE(
        driver.waitFor([&] { return viewModel->numberOfSections() == 3 && !viewModel->isSearching(); }));
    driver.runLoop();
    auto table = std::dynamic_pointer_cast<UIKit::UITableView>(driver.find("tableView"));
    ASSERT_TRUE(table);
    ASSERT_GT(table->contentSize().height, 3 * table->bounds().height()) << "months that fill the screen";

    // Scroll down as a patient does until the last day shows and the next months are asked for.
    for (int flick = 0; flick < 40 && service->payloads().size() < 2; ++flick) {
        driver.scroll(*table, {0, 400});
        driver.finishAnimations();
    }
    ASSERT_EQ(service->payloads().size(), 2u);
    const auto before = table->indexPathsForVisibleRows();
    ASSERT_FALSE(before.empty());
    const auto top = *std::min_element(before.begin(), before.end());
    const auto placeOf = [&](const Foundation::IndexPath& path) {
        return table->rectForRow(path).minY() - table->contentOffset().y;
    };
    const auto place = placeOf(top);

    service->release(1);
    ASSERT_TRUE(
        driver.waitFor([&] { return viewModel->numberOfSections() == 6 && !viewModel->isSearching(); }));
    driver.runLoop();
    driver.finishAnimations();

    const auto after = table->indexPathsForVisibleRows();
    ASSERT_FALSE(after.empty()) << "rows on screen";
    EXPECT_EQ(*std::min_element(after.begin(), after.end()), top);
    EXPECT_NEAR(placeOf(top), place, 0.5);
    EXPECT_TRUE(driver.isVisible(*table->cellForRow(top)));
    EXPECT_LE(table->contentOffset().y, table->maximumContentOffset().y);
    EXPECT_GT(table->contentSize().height - table->contentOffset().y, table->bounds().height())
        << "the new months lie below";
}

} // namespace
