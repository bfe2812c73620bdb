// The main road, end to end against a sandbox process: a seed user signs in on the built-in
// screen, finds a practitioner through the care team and find care, books a visit (calendar
// mode, with a note), opens it from the list, adds it to the calendar and cancels it. Each step
// checks what the screen shows and what the sandbox received; at the end neither log holds a
// secret. Run once with the device on the Gregorian calendar and once on the Buddhist one: the
// wire dates stay Gregorian.
//
// With $VANTRA_TOUR_DIR set, the road also leaves one picture per screen there (scripts/tour).

#include "RoadSteps.h"

#include "Foundation/Locale.h"
#include "UserPoolSignIn/AWSMobileClient.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

using json = nlohmann::json;
using EndToEnd::RoadSteps;

// The note and the comment typed on the road; the reason is one the seed never books.
constexpr const char* visitNote = "Allergic to penicillin & latex";
constexpr const char* cancelComment = "Out of town that week";
constexpr const char* visitReason = "Headache";

// A wire date: Gregorian digits, as ISO 8601 writes them (a comparison prefix allowed).
bool isGregorianWireDate(const std::string& text) {
    static const std::regex pattern(
        R"(^(ge|le|gt|lt)?20\d\d-\d\d-\d\d(T\d\d:\d\d(:\d\d(\.\d+)?)?(Z|[+-]\d\d:\d\d)?)?$)");
    return std::regex_match(text, pattern);
}

// Every text under `value` that looks like a date (starts with four digits and a dash, or a
// comparison prefix and those).
void collectDates(const json& value, std::vector<std::string>& dates) {
    static const std::regex looksLikeDate(R"(^(ge|le|gt|lt)?\d{4}-\d)");
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        if (std::regex_search(text, looksLikeDate))
            dates.push_back(text);
    } else if (value.is_structured()) {
        for (const auto& item : value)
            collectDates(item, dates);
    }
}

class MainRoad : public ::testing::TestWithParam<const char*> {
protected:
    MainRoad() : locale_(Foundation::Locale(GetParam())) {}
    Foundation::ScopedLocaleOverride locale_;
    RoadSteps road;
};

TEST_P(MainRoad, SignInFindBookAddToCalendarAndCancel) {
    auto& app = road.app;
    auto& driver = app.driver();
    app.launch();

    // Sign-in on the user pool's built-in screen.
    ASSERT_NO_FATAL_FAILURE(road.signIn("emily.carter", "Sandbox-Emily-1"));
    EXPECT_GE(app.requests("userpool", "POST", "/").size(), 1u);
    EXPECT_EQ(VantraCore::VTKeychainWrapper::current()->patientID(), "pat-1001");

    // Home: the greeting and both carousels, from the R4 server and the backend.
    ASSERT_TRUE(road.waitForText("patientNameLabel", "Emily"));
    ASSERT_TRUE(app.waitForView("nameLabel-0"));
    EXPECT_TRUE(app.waitForRequest("r4", "GET", "/fhir/Patient/pat-1001"));
    EXPECT_TRUE(app.waitForRequest("r4", "GET", "/fhir/CareTeam"));
    EXPECT_TRUE(app.waitForRequest("backend", "GET", "/fhir/locations"));
    app.shot("home");

    // Appointments tab, its list of the patient's appointments.
    ASSERT_TRUE(driver.selectTab("appointments"));
    ASSERT_TRUE(app.waitForView("titleHeader"));
    ASSERT_TRUE(app.waitForRequest("backend", "GET", "/fhir/appointments"));
    EXPECT_EQ(
        RoadSteps::queryValue(app.requests("backend", "GET", "/fhir/appointments").front(), "actor:Patient"),
        "pat-1001");
    ASSERT_TRUE(road.waitForLoaded());
    app.shot("appointments");

    // Add: the care team, then help me find care: the find-care home.
    ASSERT_TRUE(app.tap("addButton"));
    ASSERT_TRUE(app.waitForView("helpMeButton"));
    EXPECT_TRUE(app.waitForRequest("r4", "GET", "/fhir/ServiceRequest"));
    app.shot("care-team");
    ASSERT_TRUE(app.tap("helpMeButton"));
    ASSERT_TRUE(app.waitForView("topSearchCollectionViewCell-0-0"));
    app.shot("find-care-home");

    // The search: what is typed reaches both servers exactly, "&", "+" and spaces included.
    ASSERT_TRUE(app.tap("searchTextField"));
    ASSERT_TRUE(app.waitForView("topRightButton"));
    const std::string odd = "Tom & Jerry + Co";
    ASSERT_TRUE(driver.type(odd));
    const auto searched = [&](const std::string& peer, const std::string& path, const std::string& name) {
        return app.waitUntil([&] {
            for (const auto& request : app.requests(peer, "GET", path))
                if (RoadSteps::queryValue(request, name) == odd)
                    return true;
            return false;
        });
    };
    EXPECT_TRUE(searched("r4", "/fhir/PractitionerRole", "practitioner:Practitioner.name:contains"));
    EXPECT_TRUE(searched("backend", "/fhir/locations", "name:contains"));
    for (const auto& request : app.requests())
        for (const auto& pair : request["rawQuery"]) {
            const auto raw = pair[1].get<std::string>();
            EXPECT_EQ(raw.find_first_of(" +&"), std::string::npos) << "sent unencoded: " << raw;
        }
    ASSERT_TRUE(driver.deleteBackward(static_cast<int>(odd.size())));
    ASSERT_TRUE(driver.type("Berg"));
    ASSERT_TRUE(road.waitForText("VTProviderTableViewCell-1-0", "Berg"));
    app.shot("find-care-search");

    // The practitioner.
    ASSERT_TRUE(app.tap("VTProviderTableViewCell-1-0"));
    ASSERT_TRUE(road.waitForText("nameLabel", "Berg"));
    ASSERT_TRUE(app.waitForView("scheduleButton"));
    app.shot("practitioner");

    // Booking: reason, visit type, location.
    ASSERT_TRUE(app.tap("scheduleButton"));
    ASSERT_TRUE(app.waitForView(std::string("titleLabel-") + visitReason));
    app.shot("reason-for-visit");
    ASSERT_TRUE(app.tap(std::string("titleLabel-") + visitReason));
    ASSERT_TRUE(app.waitForView("titleLabel-Office Visit"));
    app.shot("visit-type");
    ASSERT_TRUE(app.tap("titleLabel-Office Visit"));
    ASSERT_TRUE(app.waitForView("subtitleLabel-0"));
    app.shot("location");
    ASSERT_TRUE(app.tap("titleLabel-0"));

    // The schedule: free slots of this practitioner, by month in list mode, then calendar mode.
    ASSERT_TRUE(app.waitForRequest("backend", "POST", "/fhir/appointments/$find"));
    ASSERT_TRUE(app.waitForView("titleView-0"));
    const auto find = app.requests("backend", "POST", "/fhir/appointments/$find").front();
    EXPECT_NE(find["body"].dump().find("Practitioner/pr-01"), std::string::npos) << find["body"].dump();
    app.shot("schedule-list");
    ASSERT_TRUE(app.tap("monthLabel"));
    ASSERT_TRUE(app.waitForView("calendarView"));
    // Next month: its first free day is chosen and its slots are shown under the calendar.
    ASSERT_TRUE(app.tap("rightButton"));
    ASSERT_TRUE(app.waitForView("titleView-0"));
    app.shot("schedule-calendar");
    ASSERT_TRUE(app.tap("titleView-0"));

    // Review, with a note written in the notes editor.
    ASSERT_TRUE(app.waitForView("scheduleAppointmentButton"));
    app.shot("review");
    ASSERT_TRUE(app.tap("titleLabel-Notes"));
    ASSERT_TRUE(app.waitForView("appointmentCommentsLabel"));
    ASSERT_TRUE(app.tap("appointmentCommentsLabel"));
    ASSERT_TRUE(driver.type(visitNote));
    app.shot("notes-editor");
    ASSERT_TRUE(app.tap("doneButton"));
    ASSERT_TRUE(road.waitForText("subtitleLabel-Notes", visitNote));

    // Schedule: one tap books once.
    ASSERT_TRUE(app.tap("scheduleAppointmentButton"));
    ASSERT_TRUE(app.waitForView("detailsButton"));
    app.shot("confirmation");
    const auto bookings = app.requests("backend", "POST", "/fhir/appointments");
    ASSERT_EQ(bookings.size(), 1u);
    EXPECT_EQ(bookings[0]["status"], 201);
    const auto& booked = bookings[0]["body"];
    EXPECT_EQ(booked.value("comment", ""), visitNote);
    EXPECT_EQ(booked.value("status", ""), "proposed");
    // The sandbox keeps it under an id of its own: the one stored with the note.
    std::string appointmentID;
    for (const auto& stored : road.storedAppointments())
        if (stored.value("comment", "") == visitNote)
            appointmentID = stored.value("id", "");
    ASSERT_FALSE(appointmentID.empty()) << app.store().dump();

    // Done: back on the list, which has it under upcoming.
    ASSERT_TRUE(app.tap("doneButton"));
    ASSERT_TRUE(app.waitForView("titleHeader"));
    auto card = road.scrollToCellShowing(visitReason);
    ASSERT_TRUE(card) << "the booked visit is not listed";
    EXPECT_EQ(road.sectionTitle(card), std::vector<std::string>{"Upcoming"});
    card = road.scrollToCellShowing(visitReason);
    ASSERT_TRUE(card);
    EXPECT_EQ(app.requests("backend", "POST", "/fhir/appointments").size(), 1u) << "booked again";

    // Details.
    ASSERT_TRUE(driver.tap(card));
    ASSERT_TRUE(app.waitForView("addToCalendarButton"));
    ASSERT_TRUE(road.waitForEnabled("cancelAppointmentButton"));
    app.shot("appointment-details");

    // Add to calendar: the access alert, then the event editor's Add writes the .ics.
    ASSERT_TRUE(app.tap("addToCalendarButton"));
    ASSERT_TRUE(app.waitUntil([&] { return driver.visibleAlert() != nullptr; }));
    ASSERT_TRUE(driver.tapAlertAction("Allow"));
    ASSERT_TRUE(app.waitForView("eventEditAddButton"));
    app.shot("event-editor");
    ASSERT_TRUE(app.tap("eventEditAddButton"));
    ASSERT_TRUE(app.waitForView("addToCalendarButton"));
    const auto calendar = RoadSteps::readText(app.appHome() / "Calendar.ics");
    EXPECT_NE(calendar.find("SUMMARY:" + std::string(visitReason)), std::string::npos) << calendar;

    // Cancel with a reason and a comment (the notes editor again); one tap cancels once.
    ASSERT_TRUE(road.scrollUntilTappable("cancelAppointmentButton"));
    ASSERT_TRUE(app.tap("cancelAppointmentButton"));
    ASSERT_TRUE(app.waitForView("titleLabel-Reason"));
    ASSERT_TRUE(app.tap("titleLabel-Reason"));
    ASSERT_TRUE(app.waitUntil([&] { return driver.findText("I'm feeling better") != nullptr; }));
    ASSERT_TRUE(driver.tapText("I'm feeling better"));
    ASSERT_TRUE(app.tap("titleLabel-Comments"));
    ASSERT_TRUE(app.waitForView("appointmentCommentsLabel"));
    ASSERT_TRUE(app.tap("appointmentCommentsLabel"));
    ASSERT_TRUE(driver.type(cancelComment));
    ASSERT_TRUE(app.tap("doneButton"));
    ASSERT_TRUE(app.waitUntil([&] { return driver.findText(cancelComment) != nullptr; }));
    app.shot("cancel-appointment");
    ASSERT_TRUE(road.scrollUntilTappable("cancelAppointmentButton"));
    ASSERT_TRUE(app.tap("cancelAppointmentButton"));
    ASSERT_TRUE(app.waitForView("okButton"));
    app.shot("cancellation-confirmation");
    const auto cancellations = app.requests("r4", "PUT", "/fhir/Appointment/" + appointmentID);
    ASSERT_EQ(cancellations.size(), 1u);
    const auto& sent = cancellations[0]["body"];
    EXPECT_EQ(sent.value("id", ""), appointmentID) << "the loaded resource goes back with its id";
    EXPECT_EQ(sent.value("status", ""), "cancelled");
    EXPECT_TRUE(sent.contains("participant") && sent.contains("start")) << sent.dump();

    // OK: the list no longer has it; the sandbox keeps it as cancelled with the comment.
    ASSERT_TRUE(app.tap("okButton"));
    ASSERT_TRUE(app.waitForView("addButton"));
    EXPECT_TRUE(app.waitUntil([&] { return !road.scrollToCellShowing(visitReason, 4); }));
    json stored;
    for (const auto& appointment : road.storedAppointments())
        if (appointment.value("id", "") == appointmentID)
            stored = appointment;
    EXPECT_EQ(stored.value("status", ""), "cancelled");
    EXPECT_NE(stored.dump().find(cancelComment), std::string::npos) << stored.dump();
    EXPECT_EQ(app.requests("r4", "PUT", "/fhir/Appointment/" + appointmentID).size(), 1u)
        << "cancelled again";

    // Wire dates: Gregorian ISO 8601 in every query and body the app sent.
    std::vector<std::string> dates;
    for (const auto& request : app.requests()) {
        for (const auto& pair : request["query"])
            collectDates(pair[1], dates);
        if (request.contains("body"))
            collectDates(request["body"], dates);
    }
    EXPECT_FALSE(dates.empty());
    for (const auto& date : dates)
        EXPECT_TRUE(isGregorianWireDate(date)) << date;

    // No secret in either log: the password, the backend's credentials, the Places key, and the
    // tokens the app holds.
    std::vector<std::string> secrets = {"Sandbox-Emily-1", app.seedSetting("/backend/clientPassword"),
                                        app.seedSetting("/places/apiKey")};
    for (const auto& token : {VantraCore::VTKeychainWrapper::current()->vtwsAccessToken(),
                              VantraCore::VTKeychainWrapper::current()->accessToken()})
        if (token)
            secrets.push_back(*token);
    for (const auto& token : road.userPoolTokens())
        secrets.push_back(token);
    EXPECT_GE(secrets.size(), 6u) << "the backend's and the user pool's tokens are known";
    const auto logs = app.appLog() + app.sandboxOutput();
    for (const auto& secret : secrets)
        EXPECT_EQ(logs.find(secret), std::string::npos)
            << "a secret is logged: " << secret.substr(0, 6) << "...";
}

INSTANTIATE_TEST_SUITE_P(DeviceCalendar, MainRoad, ::testing::Values("en_US", "en_US@calendar=buddhist"),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "Gregorian" : "Buddhist");
                         });

} // namespace
