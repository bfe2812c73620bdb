/*
 * Checks how a view model turns a reachability notice into a call on its delegate. The notice
 * comes either straight from a test, through the default notification centre, or from the shared
 * hub when its scripted network path changes. The model passes it on while the hub's network is up
 * and the delegate still exists. The hub and the path are shared by the whole process, so each
 * test sets the status it needs before it makes a model.
 */
#include "AppTestSupport/NetworkSwitch.h"

#include "Foundation/NotificationCenter.h"
#include "Network/NWPathOverride.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/NetworkStatus.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using Status = Network::NWPath::Status;

namespace {

// A screen that counts what its model tells it into counters that outlive it.
struct Counts {
    int available = 0;
    int unavailable = 0;
};
// The counters live outside the screen because one case destroys the screen and still reads them
// afterwards.
struct CountingScreen : VTNetworkReachabilityDelegate {
    explicit CountingScreen(Counts& counts) : counts(counts) {}
    void networkAvailable() override { ++counts.available; }
    void noNetworkAvailable() override { ++counts.unavailable; }
    Counts& counts;
};

// Drives the shared hub's reachability flag through a scripted path.
class HubNetwork {
public:
    // Returns void because a failed ASSERT_TRUE does a plain return. That return leaves this
    // helper, not the test that called it.
    static void set(Status status) {
        // A local static, so the lambda runs on the first call alone. Later calls reuse the same
        // path and just switch its status.
        static const auto path = [] {
            auto override = std::make_shared<Network::NWPathOverride>(
                Network::NWPathOverride::pathWithStatus(Status::unsatisfied));
            // The override goes in before monitoring starts, so that the hub begins on the
            // scripted path.
            Network::NWPathOverride::install(override);
            VantraCoreServices::shared().monitorNetworkChange();
            return override;
        }();
        ASSERT_TRUE(NetworkSwitch::switchNetwork(VantraCoreServices::shared(), *path, status));
    }
};

// Posts without touching the network status. The notice says nothing about up or down, so a model
// has to get that from the hub.
void postReachabilityNotice() {
    Foundation::NotificationCenter::defaultCenter().post(kNetworkReachabilityChange);
}

} // namespace

// Runs both statuses against three delegate states. Of the six pairs, just network up with a
// living delegate expects a call.
TEST(VTBaseViewModel, ReachabilityNoticeReachesOnlyAPresentScreenWhileTheNetworkIsUp) {
    enum class Delegate { set, absent, destroyed };
    struct Case {
        Status status;
        Delegate delegate;
        int expectedAvailable;
    };
    const Case cases[] = {
        {Status::satisfied, Delegate::set, 1},       {Status::satisfied, Delegate::absent, 0},
        {Status::satisfied, Delegate::destroyed, 0}, {Status::unsatisfied, Delegate::set, 0},
        {Status::unsatisfied, Delegate::absent, 0},  {Status::unsatisfied, Delegate::destroyed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "network " << (c.status == Status::satisfied ? "up" : "down")
                                        << ", delegate " << static_cast<int>(c.delegate));
        // Set before the model exists, so a notice caused by the switch itself cannot reach this
        // round's counters.
        HubNetwork::set(c.status);
        Counts counts;
        auto model = UIKit::make<VTBaseViewModel>();
        auto screen = std::make_shared<CountingScreen>(counts);
        if (c.delegate != Delegate::absent)
            model->setReachabilityDelegate(screen);
        // Drops the test's own reference. The model still has its delegate set, so a count of 0
        // also shows that it does not keep the screen alive.
        if (c.delegate == Delegate::destroyed)
            screen.reset();
        postReachabilityNotice();
        EXPECT_EQ(counts.available, c.expectedAvailable);
        EXPECT_EQ(counts.unavailable, 0) << "the base never reports a lost network";
        // A second notice must add exactly one more call, 2 in all for the first case: the model
        // neither stops listening after one notice nor registers twice.
        postReachabilityNotice();
        EXPECT_EQ(counts.available, 2 * c.expectedAvailable) << "once per notice";
    }
}

TEST(VTBaseViewModel, DestroyedModelIsNeverReached) {
    HubNetwork::set(Status::satisfied);
    Counts counts;
    auto screen = std::make_shared<CountingScreen>(counts);
    auto model = UIKit::make<VTBaseViewModel>();
    model->setReachabilityDelegate(screen);
    std::weak_ptr<VTBaseViewModel> watched = model;
    // The screen stays alive and the network is up, so a count of 0 afterwards can come from
    // nothing but the missing model.
    model.reset();
    ASSERT_TRUE(watched.expired()) << "the notification centre does not keep the model alive";
    postReachabilityNotice();
    EXPECT_EQ(counts.available, 0);
}

TEST(VTBaseViewModel, HubNoticesReachTheScreenWhenTheNetworkComesBack) {
    // Starts from down, so that the switch to satisfied below is a real change.
    HubNetwork::set(Status::unsatisfied);
    Counts counts;
    auto screen = std::make_shared<CountingScreen>(counts);
    auto model = UIKit::make<VTBaseViewModel>();
    model->setReachabilityDelegate(screen);
    // Nothing is posted by hand here. A count of 1 needs the hub to send the notice itself, with
    // its flag already up when the model handles it.
    HubNetwork::set(Status::satisfied);
    EXPECT_EQ(counts.available, 1);
    // Losing the network leaves both counters as they were, so the model stays silent in this
    // direction.
    HubNetwork::set(Status::unsatisfied);
    EXPECT_EQ(counts.available, 1);
    EXPECT_EQ(counts.unavailable, 0);
}
