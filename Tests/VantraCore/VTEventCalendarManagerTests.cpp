/*
 * Runs the shared calendar manager against a file-backed event store kept in a temporary folder.
 * The fixture puts a counting store into the manager; the tests then ask for permission or hand
 * over event data, and check the callback, the prepared event or the calendar file itself.
 * Permission answers come back on another thread, so a promise carries them to the waiting test.
 * The access prompt, the remembered answer and the manager outlive a single test, which is why the
 * fixture sets them up and restores them around each one.
 */
#include "AppTestSupport/CoreTestSupport.h"

#include "VantraCore/Manager/VTEventCalendarManager.h"

#include "Foundation/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>

using namespace VantraCore;
using EventKit::EKEventStore;

namespace {

// The real .ics store in a temporary folder, counting the access requests that reach it.
class CountingStore : public EKEventStore {
public:
    using EKEventStore::EKEventStore;
    // Counts the request first and then lets the real store answer it, so prompting, remembering
    // and file reading behave as usual. The completion is moved because nothing here uses it
    // afterwards.
    void requestAccess(EventKit::EKEntityType type, AccessCompletion completion) override {
        ++requests;
        lastType = type;
        EKEventStore::requestAccess(type, std::move(completion));
    }
    std::atomic<int> requests{0};
    // Starts as reminder, so a later check for event can only pass if a request has really set it.
    std::atomic<EventKit::EKEntityType> lastType{EventKit::EKEntityType::reminder};
};

class VTEventCalendarManagerTest : public ::testing::Test {
protected:
    // The members below are already initialised when this body runs, so both the store and the
    // manager reference can be used here.
    VTEventCalendarManagerTest() { manager.setStore(store); }
    // The prompt may hold references to locals of the finished test, so it must be cleared. The
    // manager gets a different store because the counting one works on a folder that is removed
    // along with the fixture's members.
    ~VTEventCalendarManagerTest() override {
        EKEventStore::setAccessPrompt(nullptr);
        manager.setStore(EKEventStore::make());
    }

    struct Answer {
        bool granted;
        bool hasError;
        bool onMainThread;
    };
    // Blocks until the manager calls back. The callback captures the promise by reference, which
    // works only because the wait happens before the promise goes out of scope. The thread is
    // checked inside the callback, since after the wait the code is back on the test's own thread.
    Answer requestPermission() {
        std::promise<Answer> answer;
        manager.fetchCalendarRequestPermission(
            [&](bool granted, const std::optional<EventKit::Error>& error) {
                answer.set_value({granted, error.has_value(), Foundation::Thread::isMainThread()});
            });
        return answer.get_future().get();
    }

    CoreTestSupport::ScopedDefaults defaults; // where the store remembers the user's answer
    // Declared before the store, which needs its path. Members are destroyed in reverse order, so
    // the fixture lets go of the store before the folder is removed.
    TestSupport::TemporaryDirectory folder;
    std::shared_ptr<CountingStore> store = std::make_shared<CountingStore>(folder.path() / "Calendar.ics");
    VTEventCalendarManager& manager = VTEventCalendarManager::shared();
};

Foundation::Date at(double secondsSince1970) {
    return Foundation::Date::fromTimeIntervalSince1970(secondsSince1970);
}

} // namespace

TEST_F(VTEventCalendarManagerTest, EveryPermissionRequestReachesTheStoreAndItsAnswerPassesOn) {
    std::atomic<int> prompts{0};
    // Captured by reference in the prompt, so changing it later changes the next answer without
    // installing another prompt.
    std::atomic<bool> userGrants{true};
    EKEventStore::setAccessPrompt([&](EventKit::EKEntityType, std::function<void(bool)> answer) {
        ++prompts;
        answer(userGrants);
    });

    const Answer first = requestPermission();
    EXPECT_TRUE(first.granted);
    EXPECT_FALSE(first.hasError);
    EXPECT_FALSE(first.onMainThread);
    EXPECT_EQ(store->lastType, EventKit::EKEntityType::event);
    // The store remembers the user's answer, but the manager still asks it each time.
    EXPECT_TRUE(requestPermission().granted);
    EXPECT_EQ(store->requests, 2);
    // Two requests but one prompt: the second was answered from the remembered grant.
    EXPECT_EQ(prompts, 1);

    // Without this the remembered grant would answer again and the refusal below would never be
    // asked for.
    EKEventStore::resetAuthorization();
    userGrants = false;
    const Answer refused = requestPermission();
    EXPECT_FALSE(refused.granted);
    // A refusal is an ordinary answer and not an error.
    EXPECT_FALSE(refused.hasError);
    EXPECT_EQ(store->requests, 3);
}

TEST_F(VTEventCalendarManagerTest, PreparesEventsExactlyAsGivenWithoutSavingThem) {
    const VTNewEvent rows[] = {
        {"Office Visit", at(1767787200), at(1767789000), "Back Bay Primary Care"},
        {"", at(1767787200), at(1767787200), ""},                      // empty texts stay texts
        {"Video Visit", at(1767789000), at(1767787200), "Telehealth"}, // end before start is kept
    };
    std::shared_ptr<EventKit::EKEvent> previous;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.title);
        manager.setNewEvent(row);
        const auto event = manager.newEvent();
        ASSERT_TRUE(event);
        // Each call prepares a new object; an event handed out earlier is not rewritten with the
        // next row's values.
        EXPECT_NE(event, previous);
        EXPECT_EQ(event->eventStore(), store);
        EXPECT_EQ(event->title(), row.title);
        EXPECT_EQ(event->location(), row.location);
        EXPECT_EQ(event->startDate(), row.startDate);
        EXPECT_EQ(event->endDate(), row.endDate);
        EXPECT_EQ(event->notes(), std::nullopt);
        EXPECT_EQ(event->calendar(), nullptr);
        // An event has no identifier until it is saved, so its absence shows that the event is
        // only prepared.
        EXPECT_EQ(event->eventIdentifier(), std::nullopt);
        previous = event;
    }
    // The store creates its file on saving, so a missing file proves that none of the three rows
    // was written.
    EXPECT_FALSE(std::filesystem::exists(store->file().path()));
}

TEST_F(VTEventCalendarManagerTest, ThePreparedEventIsWhatTheEditorSavesToTheCalendar) {
    EKEventStore::setAccessPrompt(
        [](EventKit::EKEntityType, std::function<void(bool)> answer) { answer(true); });
    ASSERT_TRUE(requestPermission().granted);
    manager.setNewEvent({"Office Visit", at(1767787200), at(1767789000), "Back Bay Primary Care"});

    // What the event editor does when the user taps Add.
    store->save(manager.newEvent(), EventKit::EKSpan::thisEvent);

    const auto saved = store->file().read().events;
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].title, "Office Visit");
    EXPECT_EQ(saved[0].location, "Back Bay Primary Care");
    EXPECT_EQ(saved[0].startDate, at(1767787200));
    EXPECT_EQ(saved[0].endDate, at(1767789000));
    // The manager still holds the very object that was saved, so the identifier assigned by saving
    // shows up here as well.
    EXPECT_EQ(manager.newEvent()->eventIdentifier(), saved[0].uid);
}

TEST_F(VTEventCalendarManagerTest, ADamagedCalendarFileComesBackAsTheErrorOfAGrantedRequest) {
    EKEventStore::setAccessPrompt(
        [](EventKit::EKEntityType, std::function<void(bool)> answer) { answer(true); });
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the request reads it.
    std::ofstream(store->file().path(), std::ios::binary) << "not a calendar";
    std::promise<std::optional<EventKit::Error>> answered;
    manager.fetchCalendarRequestPermission([&](bool granted, const std::optional<EventKit::Error>& error) {
        // Access and readability are separate results: the user said yes, and the error concerns
        // only the file.
        EXPECT_TRUE(granted);
        answered.set_value(error);
    });
    const auto error = answered.get_future().get();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), EventKit::Error::Code::calendarFileUnreadable);
    EXPECT_NE(error->localizedDescription().find("kept as"), std::string::npos);
    // Kept aside, so the next request finds a new, empty calendar.
    EXPECT_FALSE(std::filesystem::exists(store->file().path()));
    const Answer next = requestPermission();
    EXPECT_TRUE(next.granted);
    EXPECT_FALSE(next.hasError);
}
