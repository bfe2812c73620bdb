// The patient list: fetching only while the network is up, refetching when it
// returns, showing only the newest answer (a fetch's start told on the main thread
// before its task runs, so an overtaken one cannot leave the spinner on), and
// signing the picked patient in.

#include "AppTestSupport/LoginTestSupport.h"
#include "AppTestSupport/NetworkSwitch.h"
#include "AppTestSupport/ShellTestSupport.h"

#include "Foundation/Thread.h"
#include "Network/NWPathOverride.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "TestSupport/Settle.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIViewController.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Patients/PatientListViewBehaviour.h"
#include "VantraCore/Modules/Patients/VTPatientListCoordinator.h"
#include "VantraCore/Modules/Patients/VTPatientListViewController.h"
#include "VantraCore/Modules/Patients/VTPatientListViewModel.h"
#include "VantraCore/NetworkServices/Services/Patient/PatientServiceProtocol.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>

using namespace VantraCore;
using LoginTestSupport::eventually;
using Status = Network::NWPath::Status;

namespace {

// The given name fills two of the model's fields and the rest stay empty. Tests pass it in lower
// case because the list capitalises it: "marcus ann" is looked up on screen as "Marcus Ann".
VTPatientModel patient(const std::string& id, const std::string& givenName) {
    return VTPatientModel(id, givenName, "", givenName, "", "", "", "", "", "", "", "", "", "", std::nullopt,
                          std::nullopt);
}

// Answers each fetch with the next scripted list; a held fetch waits until
// released.
class ScriptedPatientService final : public PatientServiceProtocol {
public:
    // Blocks the calling thread while its call is held. The number is taken before the wait, so
    // calls() already counts a fetch that is still held, and tests use that to know it has
    // arrived.
    std::optional<std::vector<VTPatientModel>> fetchPatientList() override {
        std::unique_lock lock(mutex_);
        const std::size_t call = calls_++;
        // Waiting gives up the lock, so later fetches can come in and finish while an earlier one
        // is held. Each waiter checks its own number, as a release wakes them all.
        released_.wait(lock, [&] { return !held_.count(call); });
        // A call past the end of the script gets no list, the same as a failed fetch.
        return call < answers.size() ? answers[call] : std::nullopt;
    }
    std::optional<VTPatientModel> fetchPatientDetails(const std::string&) override { return std::nullopt; }

    // Calls are numbered from 0, and the hold must be set before that call comes in: hold(0)
    // belongs ahead of whatever starts the first fetch.
    void hold(std::size_t call) {
        std::lock_guard lock(mutex_);
        held_.insert(call);
    }
    void release(std::size_t call) {
        {
            // The inner block gives the lock back before the waiters are woken, so they don't wake
            // only to wait for it.
            std::lock_guard lock(mutex_);
            held_.erase(call);
        }
        released_.notify_all();
    }
    std::size_t calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Filled in by the test without the lock, so it has to be complete before the first fetch
    // starts.
    std::vector<std::optional<std::vector<VTPatientModel>>> answers;

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::set<std::size_t> held_;
    std::size_t calls_ = 0;
};

// A hub of its own whose monitor reports what the test's path says.
struct PatientListTest : ::testing::Test {
    PatientListTest() {
        // The override must be installed before monitoring begins, so that the hub's monitor
        // starts from the test's path and not from the machine's real network.
        Network::NWPathOverride::install(path);
        hub.hub->monitorNetworkChange();
    }
    // The override is shared by the whole process, so it is removed to keep it from reaching the
    // next test.
    ~PatientListTest() override { Network::NWPathOverride::install(nullptr); }

    // A failed assertion leaves only this helper. The test itself goes on, with the failure
    // recorded.
    void setNetwork(Status status) { ASSERT_TRUE(NetworkSwitch::switchNetwork(*hub.hub, *path, status)); }

    // Set the network and the scripted answers first, because showing the screen while the network
    // is up starts a fetch. The view is set before the push so that this fetch has someone to
    // tell. The fixture keeps its own references to all three objects.
    void open() {
        viewModel = UIKit::make<VTPatientListViewModel>(service, VTKeychainWrapper::current());
        coordinator = std::make_shared<VTPatientListCoordinator>(navigation);
        screen = UIKit::make<VTPatientListViewController>(viewModel, coordinator);
        viewModel->setView(screen);
        navigation->pushViewController(screen, false);
        driver.finishAnimations();
    }
    // Counts what the table itself reports, so a list that reached the view model but not the
    // screen doesn't pass.
    std::int64_t rows() { return table().numberOfRows(0); }
    // Needs open() first, and looks only at the direct subviews of the screen's view.
    UIKit::UITableView& table() {
        return *std::dynamic_pointer_cast<UIKit::UITableView>([&] {
            for (const auto& subview : screen->view()->subviews())
                if (std::dynamic_pointer_cast<UIKit::UITableView>(subview))
                    return subview;
            return std::shared_ptr<UIKit::UIView>();
        }());
    }
    bool loading() {
        for (const auto& subview : screen->view()->subviews())
            if (auto indicator = std::dynamic_pointer_cast<UIKit::UIActivityIndicatorView>(subview))
                return indicator->isAnimating();
        return false;
    }

    // Starts offline, so nothing can be fetched until a test raises the network.
    std::shared_ptr<Network::NWPathOverride> path = std::make_shared<Network::NWPathOverride>(
        Network::NWPathOverride::pathWithStatus(Status::unsatisfied));
    ShellTestSupport::ScopedHub hub;
    std::shared_ptr<ScriptedPatientService> service = std::make_shared<ScriptedPatientService>();
    // Sits under the patient list, so that going back has somewhere to return to.
    std::shared_ptr<UIKit::UIViewController> root = UIKit::make<UIKit::UIViewController>();
    std::shared_ptr<UIKit::UINavigationController> navigation =
        UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
    std::shared_ptr<VTPatientListViewModel> viewModel;
    std::shared_ptr<VTPatientListCoordinator> coordinator;
    std::shared_ptr<VTPatientListViewController> screen;
};

TEST_F(PatientListTest, OfflineSendsNothingAndTheReturningNetworkFetches) {
    setNetwork(Status::unsatisfied);
    // The two answers differ in length, so the row count alone tells which of them is on screen: 2
    // for the first, 1 for the second.
    service->answers = {std::vector{patient("p1", "emily"), patient("p2", "marcus ann")},
                        std::vector{patient("p3", "sofia")}};
    open();
    driver.runLoop();
    // The screen is open and the run loop has turned, so a fetch sent in spite of the missing
    // network would have had its chance to be counted.
    EXPECT_EQ(service->calls(), 0u);
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(loading());

    setNetwork(Status::satisfied);
    ASSERT_TRUE(eventually([&] { return rows() == 2; }));
    EXPECT_FALSE(loading());
    EXPECT_TRUE(driver.findText("Marcus Ann")) << driver.dumpTree();

    // Back again while the list shows: fetched anew.
    setNetwork(Status::unsatisfied);
    setNetwork(Status::satisfied);
    ASSERT_TRUE(eventually([&] { return rows() == 1; }));
    // One fetch for each return of the network and none for its loss: up, down, up makes two.
    EXPECT_EQ(service->calls(), 2u);
}

TEST_F(PatientListTest, AnAnswerOvertakenByANewerFetchIsDropped) {
    setNetwork(Status::satisfied);
    service->answers = {std::vector{patient("old", "stale")}, std::vector{patient("new", "fresh")}};
    // Set before open(), which starts call 0 straight away.
    service->hold(0);
    open();
    ASSERT_TRUE(eventually([&] { return service->calls() == 1; }));
    EXPECT_TRUE(eventually([&] { return loading(); }));
    // This becomes call 1, which isn't held, so its answer "new" arrives while "old" is still
    // waiting.
    screen->networkAvailable(); // a second fetch while the first is held
    ASSERT_TRUE(eventually([&] { return rows() == 1; }));
    service->release(0);
    ASSERT_TRUE(TestSupport::settle()); // the overtaken answer is back and handled
    EXPECT_EQ(rows(), 1);
    // Both scripted lists have one row, so the count can't tell them apart; the id is what shows
    // that the late answer didn't replace the newer one.
    EXPECT_EQ(viewModel->patientList().at(0).id, "new");
    EXPECT_FALSE(loading());
}

TEST_F(PatientListTest, AFetchTellsItsStartOnTheMainThreadBeforeItsTaskRuns) {
    struct RecordingView final : PatientListViewBehaviour {
        void serviceStarted() override {
            ++started;
            // Once false it stays false, so a single call from another thread is enough to fail
            // the check. Both fields are atomic because such a call would race with the test's own
            // reads.
            onMain = onMain && Foundation::Thread::isMainThread();
        }
        void serviceEnded() override {}
        void navigateToDashboard() override {}
        std::atomic<int> started{0};
        std::atomic<bool> onMain{true};
    };
    setNetwork(Status::satisfied);
    service->answers = {std::vector{patient("p1", "emily")}};
    // Stops the fetch inside its task, so the checks below see the start alone and not the end of
    // the fetch.
    service->hold(0);
    auto model = UIKit::make<VTPatientListViewModel>(service, VTKeychainWrapper::current());
    auto view = std::make_shared<RecordingView>();
    model->setView(view);
    model->fetchPatients();
    ASSERT_TRUE(eventually([&] { return service->calls() == 1; })); // its task is under way
    EXPECT_EQ(view->started, 1);
    EXPECT_TRUE(view->onMain) << "told from the fetch's task";
    // Lets the task finish before the model and the view, both locals of this test, go out of
    // scope.
    service->release(0);
    ASSERT_TRUE(TestSupport::settle());
}

TEST_F(PatientListTest, APickStoresThePatientIdAndAPickOutsideTheListDoesNothing) {
    setNetwork(Status::satisfied);
    service->answers = {std::vector{patient("pat-1001", "emily"), patient("", "nameless")}};
    open();
    ASSERT_TRUE(eventually([&] { return rows() == 2; }));

    // The list has two entries, so index 5 lies outside it; the pick must be ignored and leave the
    // keychain without a patient id.
    viewModel->patientSelection(5);
    EXPECT_FALSE(VTKeychainWrapper::current()->patientID());

    // Goes through the table's row on screen and not through patientSelection() directly, so the
    // path from tap to stored id is covered too.
    ASSERT_TRUE(driver.tapText("Emily"));
    EXPECT_EQ(VTKeychainWrapper::current()->patientID(), "pat-1001");
}

TEST_F(PatientListTest, BackPopsAndReleasesTheScreen) {
    // Offline, so no fetch is running that could hold on to the view model while the release is
    // checked.
    setNetwork(Status::unsatisfied);
    open();
    std::weak_ptr<VTPatientListViewController> weakScreen = screen;
    std::weak_ptr<VTPatientListViewModel> weakViewModel = viewModel;
    std::weak_ptr<VTPatientListCoordinator> weakCoordinator = coordinator;
    // Fetched while the fixture still has the screen, as the pointer used to reach it is dropped
    // just below.
    auto back = screen->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(back);
    // With the fixture's references gone, the navigation stack is what keeps the screen alive, so
    // popping it should free all three objects. A cycle between them would leave the weak pointers
    // unexpired.
    screen.reset();
    viewModel.reset();
    coordinator.reset();
    ASSERT_TRUE(driver.tap(back->view()));
    // The stack may hold the outgoing screen until the pop's animation is over, so the checks wait
    // for it.
    driver.finishAnimations();
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakViewModel.expired());
    EXPECT_TRUE(weakCoordinator.expired());
}

} // namespace
