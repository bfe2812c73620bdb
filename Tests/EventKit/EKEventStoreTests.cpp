/*
 * Checks the event store against a real calendar file in a data folder of each test's own. The
 * fixture grants access through an environment variable and makes a store; a test then saves
 * events and judges the outcome by a second store, by the file's bytes or by libical. Refused
 * saves are checked for their error code and, in several tests, for a file that stayed the same.
 * The access setting, the remembered answer and the prompt are reached through process-wide calls,
 * so they are set up before each test and the setting and prompt are cleared after it.
 */
#include "EventKit/EKEventStore.h"

#include "Foundation/ProcessInfo.h"
#include "Foundation/Testing/LogCapture.h"
#include "Foundation/Thread.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <fstream>
#include <future>
#include <sstream>
#include <sys/stat.h>

using namespace EventKit;
using Foundation::Date;

namespace {

// Reads in binary so that the CRLF line ends are compared as written. A file that cannot be opened
// gives an empty string, not a failure.
std::string contents(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Null removes the variable altogether, which is different from setting it to an empty value. The
// change holds for the whole process.
void setAccess(const char* value) {
    if (value)
        ::setenv("VANTRA_CALENDAR_ACCESS", value, 1);
    else
        ::unsetenv("VANTRA_CALENDAR_ACCESS");
}

// Gives each test granted access, an empty data folder and a store that uses it. Tests change the
// access setting freely, as `SetUp` and `TearDown` put it back.
class EKEventStoreTests : public ::testing::Test {
protected:
    void SetUp() override {
        setAccess("granted");
        // The answer belongs to the class, not to one store, so a new store alone would still see
        // what an earlier test was answered.
        EKEventStore::resetAuthorization();
        store = EKEventStore::make();
    }
    void TearDown() override {
        setAccess(nullptr);
        // A test's prompt may capture that test's locals by reference, so it must not stay
        // installed once the test is over.
        EKEventStore::setAccessPrompt(nullptr);
    }

    // Builds an event of the fixture's store without saving it. `start` is in seconds since 1970
    // and `minutes` is the length: 1797359400 with 45 ends at 1797362100, and 0 gives an event
    // that ends as it starts.
    std::shared_ptr<EKEvent> newEvent(const char* title, double start, double minutes) {
        auto event = EKEvent::make(store);
        event->setTitle(title);
        event->setStartDate(Date::fromTimeIntervalSince1970(start));
        event->setEndDate(Date::fromTimeIntervalSince1970(start + minutes * 60));
        return event;
    }
    // The range stops at the distant future, in the year 4001; later events need a predicate of
    // their own.
    std::vector<std::shared_ptr<EKEvent>> allEvents(const std::shared_ptr<EKEventStore>& from) {
        return from->events(from->predicateForEvents(Date::distantPast(), Date::distantFuture()));
    }
    std::filesystem::path calendarFile() { return Foundation::applicationDataDirectory() / "Calendar.ics"; }

    // Each test starts without a calendar file: one left by another test would show its events.
    TestSupport::ScopedDataFolder home;
    // Declared after `home`, so it is destroyed before it.
    std::shared_ptr<EKEventStore> store;
};

// The completion of a request, and whether it came on the requesting thread.
std::pair<bool, bool> requestAccessAndWait(const std::shared_ptr<EKEventStore>& store) {
    std::promise<std::pair<bool, bool>> answered;
    const auto caller = std::this_thread::get_id();
    // The completion uses the locals by reference. That holds because `get` below does not return
    // before the answer is set, and it also means that a completion that never comes blocks the
    // test.
    store->requestAccess(EKEntityType::event, [&](bool granted, const std::optional<Error>& error) {
        EXPECT_FALSE(error);
        answered.set_value({granted, std::this_thread::get_id() == caller});
    });
    return answered.get_future().get();
}

} // namespace

// Walks one store through the settings in turn. Each new value of the variable must show in the
// next call, without a new store or a reset in between.
TEST_F(EKEventStoreTests, AccessComesFromTheSettingThePromptAndWhatWasRemembered) {
    EXPECT_EQ(EKEventStore::authorizationStatus(EKEntityType::event), EKAuthorizationStatus::authorized);
    // The pair reads: granted, and not on the thread that asked.
    EXPECT_EQ(requestAccessAndWait(store), std::make_pair(true, false));
    setAccess("denied");
    EXPECT_EQ(EKEventStore::authorizationStatus(EKEntityType::event), EKAuthorizationStatus::denied);
    EXPECT_FALSE(requestAccessAndWait(store).first);

    // "ask" with nothing that can ask: denied, and still undecided.
    setAccess("ask");
    EXPECT_EQ(EKEventStore::authorizationStatus(EKEntityType::event), EKAuthorizationStatus::notDetermined);
    EXPECT_FALSE(requestAccessAndWait(store).first);
    // A refusal that no one was asked about must not be remembered, or the prompt installed below
    // would never be reached.
    EXPECT_EQ(EKEventStore::authorizationStatus(EKEntityType::event), EKAuthorizationStatus::notDetermined);

    // The prompt answers once; the answer is remembered and asked for no more.
    int prompts = 0;
    // Stands in for the user and answers yes, counting how often it is asked.
    EKEventStore::setAccessPrompt([&](EKEntityType type, std::function<void(bool)> answer) {
        EXPECT_EQ(type, EKEntityType::event);
        ++prompts;
        answer(true);
    });
    EXPECT_TRUE(requestAccessAndWait(store).first);
    EXPECT_TRUE(requestAccessAndWait(store).first);
    // Two requests were granted but only the first reached the prompt; the second was answered
    // from memory.
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(EKEventStore::authorizationStatus(EKEntityType::event), EKAuthorizationStatus::authorized);
    // The answer was given for events only, so reminders are still undecided.
    EXPECT_EQ(EKEventStore::authorizationStatus(EKEntityType::reminder),
              EKAuthorizationStatus::notDetermined);
}

TEST_F(EKEventStoreTests, SavedEventsRoundTripThroughTheCalendarFile) {
    // The comma, the semicolon and the line feed in the location have to be escaped in iCalendar
    // text, and the 200 characters of notes are longer than one content line should be. All must
    // come back unchanged.
    auto visit = newEvent("Check-up, annual; fasting", 1797359400, 45);
    visit->setLocation("Clinic North\nBuilding 2");
    visit->setNotes(std::string(200, 'n'));
    // The calendar and the identifier are filled in by the save, on the very object that was
    // passed.
    EXPECT_EQ(visit->calendar(), nullptr);
    EXPECT_FALSE(visit->eventIdentifier());
    store->save(visit, EKSpan::thisEvent);
    EXPECT_EQ(visit->calendar(), store->defaultCalendarForNewEvents());
    ASSERT_TRUE(visit->eventIdentifier());
    // Starts 59400 seconds (16.5 hours) before the visit but is saved after it, so the order
    // checked below comes from the start dates and not from the order of saving.
    auto blank = newEvent("", 1797300000, 30);
    blank->setLocation("");
    store->save(blank, EKSpan::thisEvent);

    // Another store reads the file back, ordered by start.
    const auto reopened = EKEventStore::make();
    const auto events = allEvents(reopened);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->title(), "");
    // An empty location was set and reads back as empty, while notes that were never set read back
    // as absent. The file has to keep the two apart.
    EXPECT_EQ(events[0]->location(), "");
    EXPECT_FALSE(events[0]->notes());
    EXPECT_EQ(events[1]->eventIdentifier(), visit->eventIdentifier());
    EXPECT_EQ(events[1]->title(), "Check-up, annual; fasting");
    EXPECT_EQ(events[1]->location(), "Clinic North\nBuilding 2");
    EXPECT_EQ(events[1]->notes(), std::string(200, 'n'));
    EXPECT_EQ(events[1]->startDate()->timeIntervalSince1970(), 1797359400);
    EXPECT_EQ(events[1]->endDate()->timeIntervalSince1970(), 1797359400 + 45 * 60);
    // Finds the event by the identifier that the first store gave it, so the identifier is stored
    // in the file too.
    EXPECT_EQ(reopened->event(*visit->eventIdentifier())->title(), visit->title());

    // Changing an event keeps its UID and its one VEVENT; the file is owner-only.
    visit->setTitle("Check-up");
    store->save(visit, EKSpan::thisEvent);
    store->remove(blank, EKSpan::thisEvent);
    // Removing an event clears its identifier, which puts it back in the unsaved state.
    EXPECT_FALSE(blank->eventIdentifier());
    struct stat info {};
    ASSERT_EQ(::stat(calendarFile().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
    // owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // libical on its own reads a valid calendar with exactly that event.
    const std::string text = contents(calendarFile());
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    // libical can return a component even when parts of the text were wrong and records the errors
    // inside it, so a non-null result alone would prove little.
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    EXPECT_EQ(icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT), 1);
    icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    EXPECT_EQ(std::string(icalcomponent_get_uid(event)), *visit->eventIdentifier());
    EXPECT_STREQ(icalcomponent_get_summary(event), "Check-up");
    const auto start = icalcomponent_get_dtstart(event);
    EXPECT_TRUE(icaltime_is_utc(start));
    EXPECT_EQ(icaltime_as_timet(start), 1797359400);
    // Frees the whole tree, including `event`, which belongs to the calendar; it has to come after
    // the last use of either.
    icalcomponent_free(calendar);
    // 1797359400 is 18:30:00 UTC on 15 December 2026. The search in the raw text also pins the
    // written form, in UTC with the closing Z.
    EXPECT_NE(text.find("DTSTART:20261215T183000Z"), std::string::npos);
}

// The range runs from `start` to two days later. An event that only overlaps it counts, and so
// does one of no length inside it, but the end is exclusive: an event that begins exactly there is
// left out.
TEST_F(EKEventStoreTests, EventsMatchingADateRange) {
    const double day = 86400, start = 1797359400;
    // Offsets are in seconds from `start`. "before" is over 23 hours ahead of the range, while
    // "overlapping" runs from half an hour before `start` to half an hour after it. The first
    // entry fixes the tuple type for the rest.
    for (auto [title, offset, minutes] : {std::tuple{"before", -day, 60.0},
                                          {"overlapping", -0.5 * 3600, 60.0},
                                          {"inside", day, 0.0},
                                          {"at the end", 2 * day, 30.0}})
        store->save(newEvent(title, start + offset, minutes), EKSpan::thisEvent);
    const auto found = store->events(store->predicateForEvents(
        Date::fromTimeIntervalSince1970(start), Date::fromTimeIntervalSince1970(start + 2 * day)));
    std::vector<std::string> titles;
    for (const auto& event : found)
        titles.push_back(*event->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"overlapping", "inside"}));
    setAccess("denied");
    // Without access a query gives an empty list instead of an error, although the events are
    // still in the file.
    EXPECT_TRUE(allEvents(store).empty());
}

// Breaks a valid event in one way per case, so that the error code can only come from that one
// change.
TEST_F(EKEventStoreTests, InvalidSavesAreErrorsAndWriteNothing) {
    const auto other = EKEventStore::make();
    struct Case {
        const char* name;
        std::function<void(EKEvent&)> change;
        Error::Code code;
    };
    const Case cases[] = {
        {"no start", [](EKEvent& event) { event.setStartDate(std::nullopt); }, Error::Code::noStartDate},
        {"no end", [](EKEvent& event) { event.setEndDate(std::nullopt); }, Error::Code::noEndDate},
        {"end before start", [](EKEvent& event) { event.setEndDate(*event.startDate() - 60); },
         Error::Code::datesInverted},
        {"foreign calendar",
         [](EKEvent& event) { event.setCalendar(std::make_shared<EKCalendar>("x", "Other")); },
         Error::Code::noCalendar},
        {"no access", [](EKEvent&) { setAccess("denied"); }, Error::Code::eventStoreNotAuthorized},
    };
    for (const auto& test : cases) {
        auto event = newEvent("Visit", 1797359400, 30);
        test.change(*event);
        try {
            store->save(event, EKSpan::thisEvent);
            // Reached only when the save did not throw.
            ADD_FAILURE() << test.name;
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), test.code) << test.name;
        }
        EXPECT_FALSE(event->eventIdentifier()) << test.name;
        // The "no access" case changes the process-wide setting rather than its event, so access
        // is granted again before the next save.
        setAccess("granted");
    }
    try {
        // This save is valid and has to succeed; an error here would reach the catch below with
        // another code. It also shows that the failed saves left the store usable.
        store->save(newEvent("Visit", 1797359400, 30), EKSpan::thisEvent);
        auto foreign = EKEvent::make(other);
        // The dates are valid, which leaves the other store as the only reason to refuse the
        // event.
        foreign->setStartDate(Date::now());
        foreign->setEndDate(Date::now());
        store->save(foreign, EKSpan::thisEvent);
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), Error::Code::objectBelongsToDifferentStore);
    }
    // Only the one valid visit was stored; the five cases and the foreign event left nothing
    // behind.
    EXPECT_EQ(allEvents(store).size(), 1u);

    // A file that cannot be written leaves the event unsaved.
    TestSupport::TemporaryDirectory folder;
    std::ofstream(folder.path() / "blocker") << "a file where a folder should be";
    // The path leads through a plain file, so the folder cannot be created whoever runs the test.
    // Taking away permissions would not stop root.
    const auto blocked = EKEventStore::make(folder.path() / "blocker" / "Calendar.ics");
    auto event = EKEvent::make(blocked);
    event->setStartDate(Date::now());
    event->setEndDate(Date::now());
    EXPECT_THROW(blocked->save(event, EKSpan::thisEvent), Error);
    EXPECT_FALSE(event->eventIdentifier());
}

TEST_F(EKEventStoreTests, UnreadableCalendarFilesAreKeptAsideWithAClearError) {
    // Three kinds of damage: text that is no calendar at all, an event without a UID, and an event
    // whose start is not a time.
    const std::string bad[] = {
        "this is someone's calendar, damaged",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20261215T183000Z\r\nEND:VEVENT\r\nEND:"
        "VCALENDAR\r\n",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART:not-a-time\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n",
    };
    Foundation::LogCapture log;
    for (const auto& text : bad) {
        // The stream is a temporary and closes at the end of this statement, so the bytes are on
        // disk before the save. The store was made before this file existed, so it has to read the
        // file during the save to notice the damage.
        std::ofstream(calendarFile(), std::ios::binary) << text;
        try {
            store->save(newEvent("Visit", 1797359400, 30), EKSpan::thisEvent);
            ADD_FAILURE() << text;
        } catch (const Error& error) {
            EXPECT_EQ(error.code(), Error::Code::calendarFileUnreadable);
            EXPECT_NE(error.localizedDescription().find("Calendar.ics cannot be read"), std::string::npos)
                << error.what();
            EXPECT_NE(error.localizedDescription().find("kept as"), std::string::npos);
        }
        // The damaged file is kept, byte for byte, and the next save starts a new calendar.
        std::vector<std::filesystem::path> kept;
        // The kept copy's name goes on after a fixed beginning, so the folder is searched for that
        // beginning.
        for (const auto& entry : std::filesystem::directory_iterator(calendarFile().parent_path()))
            if (entry.path().filename().string().rfind("Calendar.ics.corrupt-", 0) == 0)
                kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u) << text;
        EXPECT_EQ(contents(kept[0]), text);
        // Both this copy and the new calendar are deleted within the round, or the next one would
        // find two copies or a calendar already in place.
        std::filesystem::remove(kept[0]);
        store->save(newEvent("Visit", 1797359400, 30), EKSpan::thisEvent);
        EXPECT_EQ(allEvents(store).size(), 1u);
        std::filesystem::remove(calendarFile());
    }
    // One log record for each damaged file; the good saves and the reads in between add none.
    EXPECT_EQ(log.records().size(), 3u);
}

TEST_F(EKEventStoreTests, EventsTheFileCannotHoldAreRefusedAndEarlierEventsStay) {
    store->save(newEvent("Earlier visit", 1797359400, 30), EKSpan::thisEvent);
    // The bytes that each refused save must leave as they are. The earlier event makes sure that
    // there is something to lose.
    const std::string before = contents(calendarFile());
    // Midnight UTC at the start of year 1 and of year 3001. The first is the earliest second
    // accepted and the second is the first one refused, so the last good second is `year3001 - 1`.
    constexpr double year1 = -62135596800, year3001 = 32535216000;
    struct Case {
        const char* name;
        std::function<void(EKEvent&)> change;
        std::optional<Error::Code> refused; // nothing: saved and read back exactly
    };
    // Refused cases come first, then those that must survive exactly. The date cases move the
    // start or the end past a limit. A carriage return is refused even before a line feed, though
    // a line feed alone is accepted further down. The NUL text passes its length, 12, because a
    // string built from the literal alone would stop at "before".
    const Case cases[] = {
        {"start in year 3001",
         [](EKEvent& e) {
             e.setStartDate(Date::fromTimeIntervalSince1970(year3001));
             // Moved along with the start, as an end left in 2026 would make the dates inverted
             // and hide the error wanted here.
             e.setEndDate(Date::fromTimeIntervalSince1970(year3001 + 60));
         },
         Error::Code::dateOutOfRange},
        {"end in year 3001", [](EKEvent& e) { e.setEndDate(Date::fromTimeIntervalSince1970(year3001)); },
         Error::Code::dateOutOfRange},
        {"distant future", [](EKEvent& e) { e.setEndDate(Date::distantFuture()); },
         Error::Code::dateOutOfRange},
        {"before year 1", [](EKEvent& e) { e.setStartDate(Date::fromTimeIntervalSince1970(year1 - 1)); },
         Error::Code::dateOutOfRange},
        {"carriage return", [](EKEvent& e) { e.setTitle("Visit\r\nroom 2"); }, Error::Code::invalidText},
        {"backspace", [](EKEvent& e) { e.setLocation("Clinic\b"); }, Error::Code::invalidText},
        {"NUL", [](EKEvent& e) { e.setNotes(std::string("before\0after", 12)); }, Error::Code::invalidText},
        {"first second of year 1", [](EKEvent& e) { e.setStartDate(Date::fromTimeIntervalSince1970(year1)); },
         std::nullopt},
        {"last second of year 3000",
         [](EKEvent& e) { e.setEndDate(Date::fromTimeIntervalSince1970(year3001 - 1)); }, std::nullopt},
        {"tab, line feed, escapes, non-ASCII and edge whitespace",
         [](EKEvent& e) {
             // The end of this title is a backslash followed by the letter n, which looks like the
             // iCalendar escape for a line feed. It has to come back as those two characters.
             e.setTitle("  Visit\tDr. Åberg; room 2, floor \\3\\n");
             // A single space must be neither trimmed away nor read back as no location.
             e.setLocation(" ");
             e.setNotes("line 1\nline 2\n\n\t");
         },
         std::nullopt},
    };
    for (const auto& test : cases) {
        auto event = newEvent("Visit", 1797359400, 30);
        test.change(*event);
        if (test.refused) {
            try {
                store->save(event, EKSpan::thisEvent);
                ADD_FAILURE() << test.name;
            } catch (const Error& error) {
                EXPECT_EQ(error.code(), *test.refused) << test.name;
                // Checks only how the message begins. The closing quote is left out because one
                // title goes on after "Visit".
                EXPECT_EQ(error.localizedDescription().rfind("The event \u201cVisit", 0), 0u) << error.what();
            }
            EXPECT_FALSE(event->eventIdentifier()) << test.name;
            EXPECT_EQ(contents(calendarFile()), before) << test.name;
            continue;
        }
        ASSERT_NO_THROW(store->save(event, EKSpan::thisEvent)) << test.name;
        // Read by a new store, so the values compared come from the file and not from the event in
        // memory.
        const auto saved = EKEventStore::make()->event(*event->eventIdentifier());
        ASSERT_TRUE(saved) << test.name;
        EXPECT_EQ(saved->title(), event->title()) << test.name;
        EXPECT_EQ(saved->location(), event->location()) << test.name;
        EXPECT_EQ(saved->notes(), event->notes()) << test.name;
        EXPECT_EQ(saved->startDate(), event->startDate()) << test.name;
        EXPECT_EQ(saved->endDate(), event->endDate()) << test.name;
        // Takes each accepted event out again, so that the count at the end covers only the
        // earlier and the next visit.
        store->remove(event, EKSpan::thisEvent);
    }
    // The earlier event is still there, and the next good save succeeds beside it.
    store->save(newEvent("Next visit", 1797459400, 30), EKSpan::thisEvent);
    EXPECT_EQ(allEvents(EKEventStore::make()).size(), 2u);
}

TEST_F(EKEventStoreTests, EventsAnotherProgramWroteAreKeptAsReadAndBlockNoSave) {
    // Another program's calendar: a time zone, a to-do, an event in year 6024 with a recurrence
    // and an alarm, and an event in local time.
    const std::string foreign =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Planner//EN\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
        "BEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\n"
        "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
        "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VTODO\r\nUID:todo-1\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Renew prescription\r\n"
        "END:VTODO\r\n"
        "BEGIN:VEVENT\r\nUID:far-future\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:60240301T090000Z\r\n"
        "DTEND:60240301T100000Z\r\nSUMMARY:Time capsule\r\nRRULE:FREQ=YEARLY\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Soon\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:berlin\r\nDTSTAMP:20260101T000000Z\r\n"
        "DTSTART;TZID=Europe/Berlin:20270615T090000\r\nDTEND;TZID=Europe/Berlin:20270615T093000\r\n"
        "SUMMARY:Visit in Berlin\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    std::ofstream(calendarFile(), std::ios::binary) << foreign;
    // 09:00 in Berlin in June is two hours ahead of UTC, so the event must be read as 07:00Z;
    // taking the local time for UTC would be off by 7200 seconds.
    constexpr double berlinStart = 1813042800, capsuleStart = 127937091600; // 07:00Z; 6024-03-01
    auto startsAndTitles = [&] {
        std::vector<std::pair<double, std::string>> result;
        // A new store for each call, so the result shows what is in the file at that moment.
        const auto reader = EKEventStore::make();
        // Past the distant future (year 4001).
        const auto to = Date::fromTimeIntervalSince1970(capsuleStart + 86400);
        for (const auto& event : reader->events(reader->predicateForEvents(Date::distantPast(), to)))
            result.emplace_back(event->startDate()->timeIntervalSince1970(), event->title().value_or(""));
        return result;
    };
    // The capsule stands first in the file but last here, as events are ordered by start. The
    // to-do is not listed as an event.
    ASSERT_EQ(startsAndTitles(), (std::vector<std::pair<double, std::string>>{
                                     {berlinStart, "Visit in Berlin"}, {capsuleStart, "Time capsule"}}));

    // An event of this store saves beside them, and what was read is written back as it was.
    auto visit = newEvent("Check-up", berlinStart + 3600, 30);
    // The event in year 6024 lies beyond what this store writes itself, yet it must not make the
    // save of another event fail.
    ASSERT_NO_THROW(store->save(visit, EKSpan::thisEvent));
    const std::string text = contents(calendarFile());
    // Pieces of the zone, the to-do, the recurrence and the alarm. A save that rebuilt the file
    // from titles and dates alone would lose them.
    for (const char* kept : {"TZID:Europe/Berlin\r\n", "SUMMARY:Renew prescription",
                             "DTSTART:60240301T090000Z", "RRULE:FREQ=YEARLY\r\n", "TRIGGER:-PT15M",
                             "DTSTART;TZID=Europe/Berlin:20270615T090000", "DTSTAMP:20260101T000000Z"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    EXPECT_EQ(startsAndTitles(),
              (std::vector<std::pair<double, std::string>>{{berlinStart, "Visit in Berlin"},
                                                           {berlinStart + 3600, "Check-up"},
                                                           {capsuleStart, "Time capsule"}}));

    // Saving an event this store cannot write fails for that event alone, and says which.
    try {
        // Has the same title and start as the foreign event, which shows that the limit applies to
        // new events and not to those already read.
        store->save(newEvent("Time capsule", capsuleStart, 60), EKSpan::thisEvent);
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.code(), Error::Code::dateOutOfRange);
        EXPECT_EQ(error.localizedDescription(),
                  "The event \u201cTime capsule\u201d cannot be saved: its start "
                  "date lies outside the years 1 to 3000 that the calendar can hold");
    }
    // Compared with the text after the good save, not with the original foreign calendar.
    EXPECT_EQ(contents(calendarFile()), text);
    store->remove(visit, EKSpan::thisEvent);
    // Removing this store's own event leaves the two foreign ones in place.
    EXPECT_EQ(startsAndTitles().size(), 2u);
}

TEST_F(EKEventStoreTests, AWriteThatWouldNotReadBackNeverReplacesTheFile) {
    store->save(newEvent("Earlier visit", 1797359400, 30), EKSpan::thisEvent);
    const std::string before = contents(calendarFile());
    // Works on the file directly, below the store, because the store refuses a carriage return in
    // an event's text before anything is written.
    const ICSCalendarFile file(calendarFile());
    auto records = file.read();
    // Adds a record whose UID holds a raw carriage return to those read from the file, so the
    // earlier visit is part of the same write.
    records.events.push_back({"uid-with\rreturn", "Visit", Date::fromTimeIntervalSince1970(1797359400),
                              Date::fromTimeIntervalSince1970(1797361200), std::nullopt, std::nullopt,
                              std::nullopt});
    try {
        file.write(records, "Calendar");
        ADD_FAILURE();
    } catch (const Error& error) {
        // An internal failure rather than invalid text: the check that catches it compares what
        // was written with what reads back.
        EXPECT_EQ(error.code(), Error::Code::internalFailure);
        EXPECT_NE(error.localizedDescription().find("would not read back"), std::string::npos);
    }
    // The same bytes as before show that the check comes ahead of replacing the file, and the
    // count below that the calendar can still be read.
    EXPECT_EQ(contents(calendarFile()), before);
    EXPECT_EQ(allEvents(store).size(), 1u);
}
