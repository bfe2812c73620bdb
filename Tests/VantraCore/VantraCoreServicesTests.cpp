/*
 * Drives the services hub through its public calls: network status notifications, the sign-in
 * redirect, the shared record holder and the analytics engine. A ScopedPath is set up before the
 * hub starts monitoring, since it scripts the monitors started while it lives. Status changes then
 * arrive through the main run loop, which the tests have to run before they look, while the
 * redirect arrives on another thread and is waited for under the delegate's mutex.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "Network/NWPathOverride.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>

using namespace VantraCore;
using Status = Network::NWPath::Status;

namespace {

// Scripts the path every monitor started while it lives reports.
struct ScopedPath {
    std::shared_ptr<Network::NWPathOverride> path;
    explicit ScopedPath(Status initial)
        : path(std::make_shared<Network::NWPathOverride>(Network::NWPathOverride::pathWithStatus(initial))) {
        Network::NWPathOverride::install(path);
    }
    ~ScopedPath() { Network::NWPathOverride::install(nullptr); }
};

struct Delivery {
    NetworkStatus status;
    Status hubStatus; // as a reader woken by the notification sees it
    bool onMainThread;
    bool fromHub;
    bool operator==(const Delivery&) const = default;
};

// The callback runs off the main thread while the test waits, so the mutex covers both urls and
// onMainThread. It is held until the flag is set, so a waiter that sees a URL also sees its flag.
struct RecordingDelegate : LoginAuthorizationDelegate {
    void authorizationCodeRecieved(const Foundation::URL& url) override {
        std::lock_guard lock(mutex);
        urls.push_back(url.absoluteString());
        onMainThread = Foundation::Thread::isMainThread();
        received.notify_all();
    }
    std::mutex mutex;
    std::condition_variable received;
    std::vector<std::string> urls;
    bool onMainThread = false;
};

struct Record {
    std::string name;
    bool operator==(const Record&) const = default;
};

} // namespace

TEST(VantraCoreServicesTest, PostsEachStatusChangeOnTheMainQueue) {
    ScopedPath network(Status::unsatisfied);
    auto hub = VantraCoreServices::make();
    std::vector<Delivery> deliveries;
    auto token = Foundation::NotificationCenter::defaultCenter().addObserver(
        kNetworkReachabilityChange, nullptr, std::nullopt, [&](const Foundation::Notification& note) {
            const NetworkStatus* status = note.userInfoValue<NetworkStatus>(kNetworkReachabilityStatusKey);
            // The assertion leaves only this callback, so a note without a status adds no delivery
            // and waitFor misses it.
            ASSERT_TRUE(status);
            deliveries.push_back(
                {*status, hub->currentStatus(), Foundation::Thread::isMainThread(), note.object == hub});
        });
    // runUntil stops once the count is reached; the drain runs what is still queued, so a surplus
    // post shows up in the final comparison.
    auto waitFor = [&](std::size_t count) {
        EXPECT_TRUE(Foundation::RunLoop::main().runUntil([&] { return deliveries.size() >= count; }));
        Foundation::RunLoop::main().drain();
    };

    EXPECT_FALSE(hub->isNetworkAvailable());
    hub->monitorNetworkChange(); // first report: unsatisfied, the initial status, posts nothing
    network.path->setStatus(Status::satisfied);
    waitFor(1);
    EXPECT_TRUE(hub->isNetworkAvailable());
    network.path->setStatus(Status::satisfied); // a repeat posts nothing
    network.path->setStatus(Status::unsatisfied);
    waitFor(2);
    // Posting follows the path's status, not the two-valued NetworkStatus, which stays
    // notConnected here.
    network.path->setStatus(Status::requiresConnection); // between two non-satisfied statuses
    waitFor(3);
    EXPECT_EQ(deliveries, (std::vector<Delivery>{
                              {NetworkStatus::connected, Status::satisfied, true, true},
                              {NetworkStatus::notConnected, Status::unsatisfied, true, true},
                              {NetworkStatus::notConnected, Status::requiresConnection, true, true},
                          }));
    EXPECT_FALSE(hub->isNetworkAvailable());
}

TEST(VantraCoreServicesTest, ReportsAfterTheHubIsGoneAreIgnored) {
    ScopedPath network(Status::satisfied);
    auto hub = VantraCoreServices::make();
    hub->monitorNetworkChange();
    EXPECT_TRUE(Foundation::RunLoop::main().runUntil([&] { return hub->isNetworkAvailable(); }));
    // Empties the queue, so that the zero expected below concerns only the change made after the
    // reset.
    Foundation::RunLoop::main().drain();
    hub.reset(); // cancels the monitor
    network.path->setStatus(Status::unsatisfied);
    EXPECT_EQ(Foundation::RunLoop::main().drain(), 0u);
}

TEST(VantraCoreServicesTest, RedirectGoesToTheReceiverFromAWorker) {
    auto hub = VantraCoreServices::make();
    auto gone = std::make_shared<RecordingDelegate>();
    hub->setAuthRedirectionDelegate(gone);
    gone.reset(); // held weakly: a screen that is gone receives nothing
    EXPECT_EQ(hub->authRedirectionDelegate(), nullptr);

    auto delegate = std::make_shared<RecordingDelegate>();
    hub->setAuthRedirectionDelegate(delegate);
    hub->restorationHandler(*Foundation::URL::fromString("http://127.0.0.6:9443/callback?code=abc"));
    std::unique_lock lock(delegate->mutex);
    // The predicate also covers a callback that ran before the wait began, whose notification
    // would otherwise be missed.
    ASSERT_TRUE(
        delegate->received.wait_for(lock, std::chrono::seconds(5), [&] { return !delegate->urls.empty(); }));
    EXPECT_EQ(delegate->urls, std::vector<std::string>{"http://127.0.0.6:9443/callback?code=abc"});
    EXPECT_FALSE(delegate->onMainThread);
}

TEST(VantraCoreServicesTest, SharedRecordsAreWholeCopies) {
    GuardedValue<Record> value;
    EXPECT_EQ(value.load(), std::nullopt);
    std::atomic<bool> torn = false;
    // Each stored name repeats one letter, so a mix of two stores would show a second one: i = 27
    // gives 43 times 'b', i = 28 gives 44 times 'c'. The length is at least 16, so name[0] exists.
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i)
            value.store(Record{std::string(16 + i % 64, static_cast<char>('a' + i % 26))});
    });
    for (int i = 0; i < 2000; ++i)
        if (auto record = value.load();
            record && record->name.find_first_not_of(record->name[0]) != std::string::npos)
            torn = true;
    // The writer must be done before the empty store below, or a late record would replace it.
    writer.join();
    EXPECT_FALSE(torn);
    value.store(std::nullopt);
    EXPECT_EQ(value.load(), std::nullopt);
}

TEST(VantraCoreServicesTest, AnalyticsEngineIsBuiltOnceFromTheCurrentEnvironmentsOptions) {
    auto hub = VantraCoreServices::make();
    setCurrentEnvironment(Environment::stage);
    auto engine = hub->analytics();
    ASSERT_NE(engine, nullptr);
    // The same pointer after the switch shows that the engine does not follow later environment
    // changes.
    setCurrentEnvironment(Environment::prod);
    EXPECT_EQ(hub->analytics(), engine); // built once, then kept
}

TEST(VantraCoreServicesTest, MissingAnalyticsOptionsFileIsFatal) {
    // The statement runs in a child process, so the environment and the emptied bundles do not
    // carry over to this one. Both bundles are replaced, leaving the options file in neither.
    EXPECT_DEATH(
        {
            setCurrentEnvironment(Environment::dev);
            CoreTestSupport::ScopedBundle main(CoreTestSupport::ScopedBundle::Role::main, {});
            CoreTestSupport::ScopedBundle module(CoreTestSupport::ScopedBundle::Role::module, {});
            VantraCoreServices::make()->analytics();
        },
        "Couldn't load config file");
}
