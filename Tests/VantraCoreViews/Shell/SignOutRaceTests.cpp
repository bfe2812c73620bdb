// EHR requests that fail for good, together or apart, against a local server, through the real
// token interceptor, root coordinator and main queue: one sign-out per signed-in session.

#include "AppTestSupport/NetworkTestSupport.h"
#include "AppTestSupport/ShellTestSupport.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "HTTPClient/Request.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Manager/VantraRequestInterceptor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace VantraCore;
using namespace ShellTestSupport;

namespace {

class SignOutRaceTest : public NetworkTestSupport::NetworkTest {
protected:
    SignOutRaceTest() { VTNetworkManager::shared()->setInterceptor(interceptor); }
    ~SignOutRaceTest() override { VTNetworkManager::shared()->setInterceptor(nullptr); }

    std::shared_ptr<NetworkTestSupport::ClosingTokenInterceptor> interceptor =
        std::make_shared<NetworkTestSupport::ClosingTokenInterceptor>();
};

} // namespace

TEST_F(SignOutRaceTest, FailuresOfOneSessionSignOutOnceAndOnlyAfterTheirCallersHeard) {
    const std::string path = "/ehr/api/FHIR/R4/Patient/1";
    server.answer("GET", path, TestSupport::TestResponse::json(500, "{}"));
    ScopedHub hub(FHIRServiceType::EPIC);
    RecordingCreators recorder;
    auto creators = recorder.table();
    // What the sign-in screen found when it came: how many of the round's calls had ended.
    std::vector<std::shared_ptr<HTTPClient::Request>> requests;
    std::vector<bool> endedAtSignIn;
    auto login = creators.login;
    creators.login = [&, login](const std::shared_ptr<UIKit::UIWindow>& window) {
        endedAtSignIn.clear();
        for (const auto& request : requests)
            endedAtSignIn.push_back(request->isFinished());
        return login(window);
    };
    ScopedCreators scopedCreators(std::move(creators));
    TestSupport::CheckedScreenDriver driver;
    Foundation::VirtualClock* clock = &driver.clock();
    auto client = std::make_shared<FakeSignInClient>();
    auto coordinator = std::make_shared<VTAppCoordinator>(driver.window(), client);
    // As the app wires it at launch.
    interceptor->inner->setSignOutHandler(
        [weak = std::weak_ptr<VTAppCoordinator>(coordinator)](VTSignInSession::Generation generation) {
            if (auto root = weak.lock())
                root->sigOut(generation);
        });
    auto& session = hub.hub->signInSession();
    const auto network = VTNetworkManager::shared()->sessionManager();

    struct Row {
        int requests;
        int gapMilliseconds; // between one final failure and the next
        bool mainQueueRuns;  // while they arrive, or only once all of them have
    };
    const Row rows[] = {{2, 0, true}, {8, 0, true},  {8, 0, false},
                        {4, 5, true}, {3, 20, true}, {4, 2, false}};
    for (int round = 0; round < 50; ++round) {
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message()
                         << "round " << round << ", " << row.requests << " requests " << row.gapMilliseconds
                         << " ms apart, main queue " << (row.mainQueueRuns ? "running" : "waiting"));
            coordinator->addTabBarCoordinators();
            ASSERT_TRUE(session.current());
            client->signOutCalls = 0;
            recorder.made.clear();
            requests.clear();
            for (int k = 0; k < row.requests; ++k) {
                auto request =
                    network->request(Foundation::URLRequest(*Foundation::URL::fromString(server.url(path))));
                request->validate();
                requests.push_back(request);
            }

            // Each call's first failure waits out its 2 s retry delay on the virtual clock; each
            // starts a quarter second after the one before, so the retries can be let go one by one.
            std::atomic<int> heard{0};
            std::atomic<bool> givenUp{false}; // lets the feeder end when the test has failed
            std::vector<std::future<void>> callers;
            const double start = clock->now();
            auto feeder = std::async(std::launch::async, [&] {
                for (int k = 0; k < row.requests; ++k) {
                    callers.push_back(std::async(std::launch::async, [&, request = requests[k]] {
                        EXPECT_THROW(request->responseData(), HTTPClient::Error);
                        ++heard;
                    }));
                    while (clock->pendingTimers() < static_cast<std::size_t>(k + 1) && !givenUp)
                        std::this_thread::yield();
                    clock->advanceTo(start + 0.25 * (k + 1));
                }
                for (int k = 0; k < row.requests; ++k) {
                    if (k > 0) // the spacing of the failures is the scenario, not a wait for a result
                        std::this_thread::sleep_for(std::chrono::milliseconds(row.gapMilliseconds));
                    clock->advanceTo(start + 2 + 0.25 * k);
                }
                for (auto& caller : callers)
                    caller.wait();
            });
            auto done = [&] { return feeder.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
            if (row.mainQueueRuns && !Foundation::RunLoop::main().runUntil(done, 30)) {
                givenUp = true;
                for (auto& request : requests)
                    request->cancel();
                FAIL() << "the calls did not end";
            }
            feeder.wait();
            Foundation::RunLoop::main().drain();

            EXPECT_EQ(heard, row.requests);
            EXPECT_EQ(client->signOutCalls, 1);
            EXPECT_EQ(std::count(recorder.made.begin(), recorder.made.end(), "login"), 1);
            EXPECT_FALSE(session.current());
            ASSERT_EQ(endedAtSignIn.size(), requests.size());
            // The failure that signed out was heard by its caller first; with the main queue
            // waiting, every failure came first.
            EXPECT_GE(std::count(endedAtSignIn.begin(), endedAtSignIn.end(), true), 1);
            if (!row.mainQueueRuns) {
                EXPECT_EQ(std::count(endedAtSignIn.begin(), endedAtSignIn.end(), true), row.requests);
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
}
