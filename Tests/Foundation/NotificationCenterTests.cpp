/*
 * Checks which observers NotificationCenter calls for a post, on which thread they run and when
 * they stop being called. The tests register blocks or member functions that append to local
 * containers, post, then compare the record, so order and repeated calls show as well as presence.
 * Block registrations last as long as the returned token, which is why tokens are held in
 * variables that are otherwise unread. Target registrations give the tests no token to hold and
 * end with the target or an explicit removal.
 */
#include "Foundation/NotificationCenter.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using namespace Foundation;

namespace {

const Notification::Name changed{"networkReachabilityChanged"};
const Notification::Name other{"newAppointmentBooked"};

struct Sender {
    int id = 0;
};

// Keeps the names in delivery order, so a test can tell both which posts arrived and how often.
struct Listener {
    std::vector<std::string> heard;
    void didChange(const Notification& notification) { heard.push_back(notification.name.rawValue); }
};

} // namespace

TEST(NotificationCenter, DeliversByNameAndSenderInRegistrationOrder) {
    NotificationCenter center;
    auto hub = std::make_shared<Sender>();
    auto stranger = std::make_shared<Sender>();
    std::vector<std::string> calls;
    // A null sender accepts posts from any object. The block dereferences the status pointer
    // unchecked, so the posts of this name below must carry an int under that key.
    auto any = center.addObserver(changed, nullptr, std::nullopt, [&](const Notification& n) {
        calls.push_back("any:" + std::to_string(*n.userInfoValue<int>("status")));
    });
    auto fromHub =
        center.addObserver(changed, hub, std::nullopt, [&](const Notification&) { calls.push_back("hub"); });
    auto unrelated = center.addObserver(other, nullptr, std::nullopt,
                                        [&](const Notification&) { calls.push_back("other"); });

    // The first post gives "any:2" and then "hub", in order of registration. The second comes from
    // another sender, so it adds just "any:1".
    center.post(changed, hub, {{"status", 2}});
    center.post(changed, stranger, {{"status", 1}});
    EXPECT_EQ(calls, (std::vector<std::string>{"any:2", "hub", "any:1"}));
}

TEST(NotificationCenter, UserInfoValuesAreTyped) {
    Notification notification{changed, nullptr, {{"duration", 0.25}, {"status", std::string("wifi")}}};
    EXPECT_EQ(*notification.userInfoValue<double>("duration"), 0.25);
    // A value of another type gives null, as a missing key does; 0.25 is not converted to an int.
    EXPECT_EQ(notification.userInfoValue<int>("duration"), nullptr);
    EXPECT_EQ(*notification.userInfoValue<std::string>("status"), "wifi");
    EXPECT_EQ(notification.userInfoValue<double>("missing"), nullptr);
}

TEST(NotificationCenter, ASenderFilterStopsMatchingOnceTheSenderIsGone) {
    NotificationCenter center;
    auto hub = std::make_shared<Sender>();
    int calls = 0;
    auto token = center.addObserver(changed, hub, std::nullopt, [&](const Notification&) { ++calls; });
    const void* address = hub.get();
    // No other owner exists in the test, so this destroys the Sender while its registration is
    // still in place.
    hub.reset();
    // A new object at the same address must not be taken for the old one.
    auto impostor = std::shared_ptr<void>(const_cast<void*>(address), [](void*) {});
    // A filter that compared bare addresses would match here and raise calls to 1.
    center.post(changed, impostor);
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, DestroyedTokensReceiveNothingEvenDuringADelivery) {
    NotificationCenter center;
    std::vector<std::string> calls;
    std::optional<NotificationToken> second;
    // The block refers to the token being initialised on this line. That works because it first
    // runs at the post below, when both tokens have been set.
    NotificationToken first = center.addObserver(changed, nullptr, std::nullopt, [&](const Notification&) {
        calls.push_back("first");
        // The second observer is still due in this same post, so the center must check again
        // before calling it.
        second.reset();     // a later observer removed mid-delivery
        first.invalidate(); // and the running one removes itself
    });
    second = center.addObserver(changed, nullptr, std::nullopt,
                                [&](const Notification&) { calls.push_back("second"); });
    center.post(changed);
    center.post(changed);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});

    {
        auto scoped = center.addObserver(changed, nullptr, std::nullopt,
                                         [&](const Notification&) { calls.push_back("scoped"); });
    }
    auto moved = center.addObserver(changed, nullptr, std::nullopt,
                                    [&](const Notification&) { calls.push_back("moved"); });
    // The registration moves with the token, so the next post reaches the block once, through
    // holder.
    NotificationToken holder = std::move(moved);
    center.post(changed);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "moved"}));
}

TEST(NotificationCenter, MainQueueObserversRunLaterOnTheMainThread) {
    NotificationCenter center;
    std::vector<bool> onMain;
    auto token = center.addObserver(changed, nullptr, DispatchQueue::main(),
                                    [&](const Notification&) { onMain.push_back(Thread::isMainThread()); });
    // After the join the post has returned, so an empty onMain shows that the block was queued and
    // not run on the posting thread.
    std::thread([&] { center.post(changed); }).join();
    EXPECT_TRUE(onMain.empty());
    RunLoop::main().drain();
    EXPECT_EQ(onMain, std::vector<bool>{true});

    // A post from the main thread is queued too; if it ran at once, onMain would end with two
    // entries.
    center.post(changed);
    token.invalidate(); // removed before the main queue ran the delivery
    RunLoop::main().drain();
    EXPECT_EQ(onMain.size(), 1u);
}

TEST(NotificationCenter, TargetActionObserversEndWithTheTargetOrOnRemoval) {
    NotificationCenter center;
    auto listener = std::make_shared<Listener>();
    center.addObserver(listener, &Listener::didChange, changed);
    center.addObserver(listener, &Listener::didChange, other);
    center.post(changed);
    // Removal with a name ends the registration for that name; the call without a name further
    // down ends what is left for this target.
    center.removeObserver(listener.get(), other);
    center.post(other);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"networkReachabilityChanged"});
    center.removeObserver(listener.get());
    center.post(changed);
    EXPECT_EQ(listener->heard.size(), 1u);

    std::weak_ptr<Listener> weak;
    {
        auto shortLived = std::make_shared<Listener>();
        weak = shortLived;
        center.addObserver(shortLived, &Listener::didChange, changed);
    }
    center.post(changed); // must not touch the destroyed target
    EXPECT_TRUE(weak.expired());
}

TEST(NotificationCenter, RemovalFromAnotherThreadWaitsForTheRunningBlock) {
    NotificationCenter center;
    std::promise<void> started;
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> blockFinished{false};
    auto token = center.addObserver(changed, nullptr, std::nullopt, [&](const Notification&) {
        started.set_value();
        released.wait();
        blockFinished = true;
    });
    std::thread poster([&] { center.post(changed); });
    // Waiting here makes sure the block is already running when the remover calls invalidate.
    started.get_future().wait();
    std::atomic<bool> finishedWhenRemoved{false};
    std::thread remover([&] {
        token.invalidate();
        finishedWhenRemoved = blockFinished.load();
    });
    // Gives the remover time to enter invalidate while the block is held. An invalidate that
    // returned early would then read blockFinished as false.
    for (int i = 0; i < 1000; ++i)
        std::this_thread::yield();
    // Must come before the joins: the remover waits for the block and the block waits for this
    // promise, so joining first would hang.
    release.set_value();
    remover.join();
    poster.join();
    EXPECT_TRUE(finishedWhenRemoved);
}
