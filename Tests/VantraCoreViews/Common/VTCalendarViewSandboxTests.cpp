// The month calendar fed by the sandbox: the free slots of a practitioner's month, found through
// the app's appointment service over HTTPS, enable exactly the days the seed's schedule makes
// free, and only those days can be tapped.

#include "AppTestSupport/CalendarViewTestSupport.h"
#include "AppTestSupport/CoreTestSupport.h"

#include "Foundation/ProcessInfo.h"
#include "SandboxCore/SandboxServer.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UIKit/Testing/TestDriver.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Appointment/VTAppointmentSlotModel.h"
#include "VantraCore/Modules/Common/Views/VTCalendarView.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <future>
#include <set>

namespace {

using namespace CalendarTesting;

class Chosen : public VantraCore::VTCalendarViewDelegate {
public:
    std::vector<Foundation::Date> dates;
    void calendarView(VantraCore::VTCalendarView&, std::optional<Foundation::Date> date) override {
        dates.push_back(date.value());
    }
};

nlohmann::json seedFile(const std::string& name) {
    std::ifstream in(Sandbox::SandboxOptions::defaultSeedFolder() / name);
    return nlohmann::json::parse(in);
}

// The days of January 2027 on which the seed's schedule of pr-01 at loc-02 offers visits.
std::set<int> scheduledDaysOfJanuary() {
    const std::map<std::string, int> weekdays = {{"sun", 1}, {"mon", 2}, {"tue", 3}, {"wed", 4},
                                                 {"thu", 5}, {"fri", 6}, {"sat", 7}};
    std::set<int> scheduled;
    for (const auto& schedule : seedFile("schedules.json"))
        if (schedule["practitioner"] == "pr-01" && schedule["location"] == "loc-02")
            for (const auto& name : schedule["days"])
                scheduled.insert(weekdays.at(name.get<std::string>()));
    std::set<int> days;
    for (int d = 1; d <= 31; ++d)
        if (scheduled.count(Foundation::Calendar::current().component(Foundation::CalendarComponent::weekday,
                                                                      day(2027, 1, d))))
            days.insert(d);
    return days;
}

TEST(VTCalendarViewSandboxTest, TheSlotsFoundThroughTheServiceEnableExactlyTheSeedsFreeDays) {
    // Today is 15 December 2026: January lies within the sandbox's bookable days, and the seed
    // books none of pr-01's January visits, so each scheduled day has free slots.
    UIKit::TestDriver driver;
    for (const auto& appointment : seedFile("appointments.json")) {
        const std::string start = appointment.value("start", "");
        const std::string offset = start.substr(0, start.find('T'));
        if (offset.starts_with("${day:+") &&
            appointment.dump().find("Practitioner/pr-01") != std::string::npos) {
            ASSERT_FALSE(std::stoi(offset.substr(7)) >= 17 && std::stoi(offset.substr(7)) <= 47) << start;
        }
    }
    const std::set<int> freeDays = scheduledDaysOfJanuary();
    ASSERT_GE(freeDays.size(), 12u);

    TestSupport::TemporaryDirectory data;
    Sandbox::SandboxOptions options;
    options.dataFolder = data.path();
    options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
    options.reset = true;
    Sandbox::SandboxServer sandbox(options);
    sandbox.start();
    // The sandbox's settings name its CA for the app's connections.
    VantraCore::EnvironmentSettings::setShared(std::make_shared<const VantraCore::EnvironmentSettings>(
        VantraCore::EnvironmentSettings::load({sandbox.environmentFile()})));
    VantraCore::setCurrentEnvironment(VantraCore::Environment::dev);

    VantraCore::VTAppointmentService service(VantraCore::VTNetworkManager::shared(),
                                             std::make_shared<VantraCore::VTWSServiceManager>());
    // One month's search, as the slot schedule makes it: the answer holds every free slot.
    const VantraCore::VTFindSlotPayloadModel search{
        "2027-01-01T05:00:00Z",
        "2027-02-01T05:00:00Z",
        "loc-02",
        "pr-01",
        "pat-1001",
        VantraCore::VTAppointmentTypeModel("95014", "Office Visit")};
    // On a worker thread, as the slot schedule's task runs it; the backend token is fetched on the
    // first 401.
    const auto found =
        std::async(std::launch::async, [&] { return service.fetchAppointmentSlots(search); }).get();
    ASSERT_TRUE(found);
    ASSERT_GT(found->size(), 50u) << "more than one default page";
    std::vector<Foundation::Date> starts;
    for (const auto& appointment : *found)
        for (const auto& slot : appointment->appointmentSlots.get())
            if (const auto start = slot->startDate.get())
                starts.push_back(*start);
    ASSERT_FALSE(starts.empty());

    CoreTestSupport::registerAppFonts();
    auto chosen = std::make_shared<Chosen>();
    auto calendar = UIKit::make<VantraCore::VTCalendarView>(UIKit::CGRect{0, 0, 390, 368});
    calendar->setDelegate(chosen);
    driver.load(calendar);
    driver.runLoop();
    calendar->scrollToDate(day(2027, 1, 1));
    calendar->enableDates(starts);
    calendar->reloadMonthView();
    driver.runLoop();
    auto monthView = descendant<MonthCalendar::MonthCalendarView>(calendar);
    ASSERT_EQ(monthView->visibleDates().monthDates.front().date, day(2027, 1, 1));

    std::set<int> tappable, shownEnabled;
    for (int d = 1; d <= 31; ++d) {
        const auto look = CalendarTesting::look(dayCell(*monthView, day(2027, 1, d)));
        if (looksEnabled(look) || looksSelected(look))
            shownEnabled.insert(d);
        chosen->dates.clear();
        ASSERT_TRUE(driver.tap(dayCell(*monthView, day(2027, 1, d)))) << d;
        driver.runLoop();
        if (!chosen->dates.empty()) {
            EXPECT_EQ(chosen->dates, std::vector<Foundation::Date>{day(2027, 1, d)});
            tappable.insert(d);
        }
    }
    EXPECT_EQ(shownEnabled, freeDays);
    EXPECT_EQ(tappable, freeDays);

    driver.load(nullptr);
    sandbox.stop();
    VantraCore::EnvironmentSettings::setShared(nullptr);
}

} // namespace
