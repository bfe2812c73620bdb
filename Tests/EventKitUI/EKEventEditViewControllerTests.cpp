// The event editor and the calendar access alert, driven on screen: Add saves one event with
// what was typed, Cancel saves nothing, a refused save keeps the editor open, and the alert's
// answer reaches the request and is remembered.

#include "EventKit/EKEventStore.h"
#include "EventKitUI/EKAccessAlert.h"
#include "EventKitUI/EKEventEditViewController.h"

#include "Foundation/ProcessInfo.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>

using namespace EventKit;
using namespace EventKitUI;
using Foundation::Date;

namespace {

// Drives the event editor and the access alert through a screen driver and checks the outcome in
// three places: the actions the delegate recorded, the calendar file on disk and what the store
// returns. The fixture puts access and the file into a known state before each test body, because
// both outlive a single test. Taps reach the editor, which reports to the recorder, and the
// recorder dismisses it. A test therefore sees an empty action list for as long as the editor has
// reported nothing.
struct Recorder : EKEventEditViewDelegate {
    std::vector<EKEventEditViewAction> actions;
    void eventEditViewController(const std::shared_ptr<EKEventEditViewController>& controller,
                                 EKEventEditViewAction action) override {
        actions.push_back(action);
        controller->dismiss(false);
    }
};

// Counts event blocks in the raw file, independently of the store. A missing file leaves the text
// empty and gives 0, so a cancelled edit needs no special case.
int savedEvents() {
    std::ifstream file(Foundation::applicationDataDirectory() / "Calendar.ics");
    std::stringstream text;
    text << file.rdbuf();
    int count = 0;
    for (auto at = text.str().find("BEGIN:VEVENT"); at != std::string::npos;
         at = text.str().find("BEGIN:VEVENT", at + 1))
        ++count;
    return count;
}

struct EventEditorTest : ::testing::Test {
    // The members are already built when this body runs, so the store exists before the old file
    // is removed.
    EventEditorTest() {
        ::setenv("VANTRA_CALENDAR_ACCESS", "granted", 1);
        EKEventStore::resetAuthorization();
        std::filesystem::remove(Foundation::applicationDataDirectory() / "Calendar.ics");
    }
    ~EventEditorTest() override {
        ::unsetenv("VANTRA_CALENDAR_ACCESS");
        // The prompt is static, so one left installed would carry over into the next test.
        EKEventStore::setAccessPrompt(nullptr);
        EKEventStore::resetAuthorization();
    }

    // Shows whatever editor the member holds at the time, so a test that presents twice must
    // replace it first. The event lasts 1800 seconds, half an hour.
    void present() {
        auto event = EKEvent::make(store);
        event->setTitle("annual physical");
        event->setLocation("Main Street Clinic");
        event->setStartDate(Date::fromTimeIntervalSince1970(1'900'000'000));
        event->setEndDate(Date::fromTimeIntervalSince1970(1'900'001'800));
        editor->setEventStore(store);
        editor->setEvent(event);
        editor->setEditViewDelegate(recorder);
        root->present(editor, false);
        driver.finishAnimations();
    }

    std::shared_ptr<EKEventStore> store = EKEventStore::make();
    std::shared_ptr<EKEventEditViewController> editor = UIKit::make<EKEventEditViewController>();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<UIKit::UIViewController> root = UIKit::make<UIKit::UIViewController>();
    // Declared after root because it is initialised from it.
    TestSupport::CheckedScreenDriver driver{root};
};

TEST_F(EventEditorTest, AddSavesOneEventAsTypedAndCancelSavesNone) {
    present();
    ASSERT_TRUE(driver.tap(EKEventEditViewController::cancelButtonIdentifier));
    EXPECT_EQ(recorder->actions, std::vector{EKEventEditViewAction::canceled});
    EXPECT_EQ(savedEvents(), 0);

    editor = UIKit::make<EKEventEditViewController>();
    present();
    ASSERT_TRUE(driver.tap(EKEventEditViewController::titleFieldIdentifier));
    // 100 exceeds the 15 characters of the preset title, so the typed text replaces it instead of
    // extending it.
    driver.deleteBackward(100);
    driver.type("Annual Physical");
    ASSERT_TRUE(driver.tap(EKEventEditViewController::addButtonIdentifier));
    // The recorder is shared by both editors and still holds the earlier cancel, so only the last
    // action is compared.
    EXPECT_EQ(recorder->actions.back(), EKEventEditViewAction::saved);
    EXPECT_EQ(savedEvents(), 1);
    const auto saved = store->events(store->predicateForEvents(Date::distantPast(), Date::distantFuture()));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->title(), "Annual Physical");
    EXPECT_EQ(saved[0]->location(), "Main Street Clinic");
    EXPECT_EQ(saved[0]->startDate(), Date::fromTimeIntervalSince1970(1'900'000'000));
}

TEST_F(EventEditorTest, ARefusedSaveIsShownAndTheEditorStaysOpen) {
    present();
    ::setenv("VANTRA_CALENDAR_ACCESS", "denied", 1);
    // Access was withdrawn after the editor opened, so the refusal is met at the save.
    ASSERT_TRUE(driver.tap(EKEventEditViewController::addButtonIdentifier));
    driver.finishAnimations();
    EXPECT_TRUE(driver.visibleAlert());
    EXPECT_TRUE(recorder->actions.empty());
    EXPECT_EQ(savedEvents(), 0);
    ASSERT_TRUE(driver.tapAlertAction("OK"));
    EXPECT_EQ(driver.visibleController(), editor);
}

TEST_F(EventEditorTest, TheAccessAlertAnswersTheRequestOnceAndTheAnswerIsRemembered) {
    ::unsetenv("VANTRA_CALENDAR_ACCESS");
    installAccessAlert();
    std::atomic<int> answers{0};
    std::atomic<bool> granted{false};
    // The callback captures locals by reference, so the test waits for each answer before going
    // on. The result is stored before the count rises, so a seen count implies a current result.
    store->requestAccess(EKEntityType::event, [&](bool allowed, const std::optional<Error>&) {
        granted = allowed;
        ++answers;
    });
    ASSERT_TRUE(driver.waitFor([&] { return driver.visibleAlert() != nullptr; }));
    ASSERT_TRUE(driver.tapAlertAction("Allow"));
    ASSERT_TRUE(driver.waitFor([&] { return answers == 1; }));
    EXPECT_TRUE(granted);

    // Asked again: answered from memory, no second alert.
    store->requestAccess(EKEntityType::event, [&](bool allowed, const std::optional<Error>&) {
        granted = allowed;
        ++answers;
    });
    // The result is already true from the first request; only the count reaching 2 shows that the
    // second was answered.
    ASSERT_TRUE(driver.waitFor([&] { return answers == 2; }));
    EXPECT_TRUE(granted);
    EXPECT_FALSE(driver.visibleAlert());
}

} // namespace
