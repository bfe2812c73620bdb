/*
 * Drives the shared location manager with a scripted device and geocoder in place of real hardware
 * and services. A test calls start() to install a device and a fresh manager, sets the recording
 * delegate, makes a request and drains the main run loop so that queued reports arrive. What the
 * delegate hears is kept as short texts and compared as a list, which checks the number and order
 * of reports together. Place mark lookups bypass the delegate and answer through a callback.
 */
#include "VantraCore/Manager/VTLocationManager.h"

#include "CoreLocation/LocationDevice.h"
#include "CoreLocation/ScriptedGeocodingProvider.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace VantraCore;
using CoreLocation::CLAuthorizationStatus;
using CoreLocation::CLError;
using CoreLocation::CLLocation;
using CoreLocation::CLPlacemark;
using Events = std::vector<std::string>;

namespace {

// Turns each report into a text: "denied", "none" for a missing location, or a fix with two
// decimals, so 42.36 and -71.06 become "fix 42.36,-71.06".
class RecordingDelegate : public VTLocationManagerDelegate {
public:
    void didUpdateLocation(std::optional<double> lat, std::optional<double> lng) override {
        EXPECT_TRUE(Foundation::Thread::isMainThread());
        if (!lat || !lng) {
            EXPECT_EQ(lat, lng); // both or neither
            events.push_back("none");
            return;
        }
        char text[64];
        std::snprintf(text, sizeof text, "fix %.2f,%.2f", *lat, *lng);
        events.push_back(text);
    }
    void permissionDenied() override { events.push_back("denied"); }
    Events events;
};

// A scripted device at `position`, current while the test runs, with a fresh shared manager on it.
class VTLocationManagerTest : public ::testing::Test {
protected:
    // The device must be current before the override is created, because the new shared manager is
    // to work on it. Calling this again within a test replaces both, which the table tests do for
    // each row. A prompt answer of nullopt leaves the prompt open, and a position of nullopt gives
    // a device that cannot tell where it is.
    void start(CLAuthorizationStatus status,
               std::optional<CLAuthorizationStatus> promptAnswer = CLAuthorizationStatus::authorizedWhenInUse,
               std::optional<CoreLocation::CLLocationCoordinate2D> position = {{42.36, -71.06}}) {
        device = CoreLocation::LocationDevice::make(
            {.position = position, .authorizationStatus = status, .promptAnswer = promptAnswer});
        device->setGeocodingProvider(geocoder);
        CoreLocation::LocationDevice::setCurrent(device);
        override.emplace();
    }
    // Work still queued on the main run loop is run while this test's manager and device are in
    // place, so it cannot spill into the next test. The override goes before the device it was
    // created on.
    ~VTLocationManagerTest() override {
        Foundation::RunLoop::main().drain();
        override.reset();
        CoreLocation::LocationDevice::setCurrent(nullptr);
    }
    // Looked up on every call, since start() replaces the shared manager and a stored reference
    // would still name the earlier one.
    VTLocationManager& manager() { return VTLocationManager::shared(); }
    static void drain() { Foundation::RunLoop::main().drain(); }

    std::shared_ptr<CoreLocation::LocationDevice> device;
    std::shared_ptr<CoreLocation::ScriptedGeocodingProvider> geocoder =
        std::make_shared<CoreLocation::ScriptedGeocodingProvider>();
    // The fixture has to own the delegate, because the manager does not keep it alive.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::optional<VTLocationManager::ScopedOverride> override;
};

} // namespace

TEST_F(VTLocationManagerTest, DecidedPermissionGivesOneFixOrADenial) {
    const struct {
        CLAuthorizationStatus status;
        bool authorized;
        // What has been reported when the request returns, and what after the run loop has been
        // drained. A denial is reported within the call itself, while a fix needs the loop to run.
        Events atOnce, afterwards;
    } rows[] = {
        {CLAuthorizationStatus::denied, false, {"denied"}, {"denied"}},
        {CLAuthorizationStatus::restricted, false, {"denied"}, {"denied"}},
        {CLAuthorizationStatus::authorizedWhenInUse, true, {}, {"fix 42.36,-71.06"}},
        {CLAuthorizationStatus::authorizedAlways, true, {}, {"fix 42.36,-71.06"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(CoreLocation::name(row.status));
        start(row.status);
        drain(); // the location manager's first authorisation report, before anyone listens
        // The same delegate serves all rows, so the previous row's events must go first.
        delegate->events.clear();
        manager().setDelegate(delegate);
        EXPECT_EQ(manager().isLocationAuthorized(), row.authorized);

        manager().fetchCurrentLocation();
        EXPECT_EQ(delegate->events, row.atOnce);
        drain();
        EXPECT_EQ(delegate->events, row.afterwards);
        // Later fixes are not delivered: the first one stopped the updates.
        device->deliverLocations({CLLocation(40.71, -74.01)});
        drain();
        EXPECT_EQ(delegate->events, row.afterwards);
    }
}

TEST_F(VTLocationManagerTest, UndecidedPermissionAsksAndReportsOnlyTheUsersAnswer) {
    const struct {
        std::optional<CLAuthorizationStatus> answer;
        Events events;
        CLAuthorizationStatus statusAfterwards;
    } rows[] = {
        {CLAuthorizationStatus::authorizedWhenInUse,
         {"fix 42.36,-71.06"},
         CLAuthorizationStatus::authorizedWhenInUse},
        {CLAuthorizationStatus::denied, {"denied"}, CLAuthorizationStatus::denied},
        {std::nullopt, {}, CLAuthorizationStatus::notDetermined}, // the prompt is still up
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer ? CoreLocation::name(*row.answer) : "unanswered");
        start(CLAuthorizationStatus::notDetermined, row.answer);
        delegate->events.clear();
        // As the location search does on a tap: the manager is first used, then asked at once.
        manager().setDelegate(delegate);
        manager().fetchCurrentLocation();
        // Nothing is reported while the decision is open, not even a denial; the user's answer is
        // handled once the loop runs.
        EXPECT_TRUE(delegate->events.empty());
        drain();
        EXPECT_EQ(delegate->events, row.events);
        EXPECT_EQ(device->authorizationStatus(), row.statusAfterwards);
    }
    // An answer given later, in the system settings, still starts the updates.
    device->setAuthorizationStatus(CLAuthorizationStatus::authorizedAlways);
    drain();
    // Device and manager are still those of the last row, whose prompt stayed open, so it is that
    // row's request which is met here without a new one.
    EXPECT_EQ(delegate->events, Events{"fix 42.36,-71.06"});
}

TEST_F(VTLocationManagerTest, FailuresReportNoLocationAndLeaveUpdatesRunning) {
    start(CLAuthorizationStatus::authorizedWhenInUse, std::nullopt, std::nullopt); // no position yet
    manager().setDelegate(delegate);
    manager().fetchCurrentLocation();
    drain();
    EXPECT_EQ(delegate->events, Events{"none"}); // location unknown
    // An empty batch also counts as no location, and like the failure before it, it does not stop
    // the updates.
    device->deliverLocations({});
    drain();
    EXPECT_EQ(delegate->events, (Events{"none", "none"}));
    // The first location of a batch is the one reported, so (0, 0) is ignored. That fix also ends
    // the updates, so 40.71,-74.01 is not reported although it was delivered before the loop ran.
    device->deliverLocations({CLLocation(41.88, -87.63), CLLocation(0, 0)});
    device->deliverLocations({CLLocation(40.71, -74.01)});
    drain();
    EXPECT_EQ(delegate->events, (Events{"none", "none", "fix 41.88,-87.63"}));
}

TEST_F(VTLocationManagerTest, EachRequestGetsAReportEvenAfterAnUnansweredFailure) {
    start(CLAuthorizationStatus::authorizedWhenInUse, std::nullopt, std::nullopt);
    drain(); // the creation's own check started updates, which failed with nobody listening
    manager().setDelegate(delegate);
    manager().fetchCurrentLocation();
    drain();
    EXPECT_EQ(delegate->events, Events{"none"});
    device->setPosition(CoreLocation::CLLocationCoordinate2D{41.88, -87.63});
    // The earlier failure must not make the manager treat this request as already under way: it
    // gets a report of its own, giving one "none" and one fix in total.
    manager().fetchCurrentLocation();
    drain();
    EXPECT_EQ(delegate->events, (Events{"none", "fix 41.88,-87.63"}));
}

TEST_F(VTLocationManagerTest, WithoutADelegateAFixStillStopsTheUpdates) {
    start(CLAuthorizationStatus::authorizedWhenInUse);
    drain();
    {
        // The inner scope holds the only owning reference, so the delegate is gone before the
        // request is made.
        auto gone = std::make_shared<RecordingDelegate>();
        manager().setDelegate(gone);
    }
    manager().fetchCurrentLocation();
    drain();
    // Null although a delegate was set, which shows that setting one does not extend its life.
    EXPECT_EQ(manager().delegate(), nullptr);
    // Had the updates kept running, this fix would now reach the new delegate.
    manager().setDelegate(delegate);
    device->deliverLocations({CLLocation(40.71, -74.01)});
    drain();
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(VTLocationManagerTest, PlaceMarkIsTheFirstPlacemarksCityStateAndCountry) {
    start(CLAuthorizationStatus::authorizedWhenInUse);
    const CLPlacemark boston{.locality = "Boston", .administrativeArea = "MA", .country = "United States"};
    const CLPlacemark cambridge{
        .locality = "Cambridge", .administrativeArea = "MA", .country = "United States"};
    const CLPlacemark rural{.administrativeArea = "VT", .country = "United States"};
    struct Outcome {
        // One shape for both results, so they can be compared directly: a found place leaves the
        // error empty, and an error leaves the three texts empty.
        std::optional<std::string> city, state, country;
        std::optional<CLError::Code> error;
        bool operator==(const Outcome&) const = default;
    };
    const struct {
        const char* name;
        // Run just before the row's request to prepare the answer. The last script takes the
        // geocoder off the device, so a row that needs it has to come earlier.
        std::function<void()> script;
        Outcome outcome;
    } rows[] = {
        {"two placemarks",
         [&] {
             geocoder->answer({boston, cambridge});
         },
         {"Boston", "MA", "United States", {}}},
        {"no locality", [&] { geocoder->answer({rural}); }, {std::nullopt, "VT", "United States", {}}},
        {"nothing there", [&] { geocoder->answer({}); }, {{}, {}, {}, CLError::Code::geocodeFoundNoResult}},
        {"service failed",
         [&] { geocoder->fail(CLError(CLError::Code::network)); },
         {{}, {}, {}, CLError::Code::network}},
        {"no service", [&] { device->setGeocodingProvider(nullptr); }, {{}, {}, {}, CLError::Code::network}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.script();
        std::vector<Outcome> outcomes;
        manager().getPlaceMarkForCoordinates(
            42.3601, -71.0589, [&](const VTLocationManager::PlaceMarkResult& result) {
                EXPECT_TRUE(Foundation::Thread::isMainThread());
                if (const auto* place = std::get_if<VTLocationPlaceMarkModel>(&result))
                    outcomes.push_back({place->city, place->state, place->country, {}});
                else
                    outcomes.push_back({{}, {}, {}, std::get<CLError>(result).code()});
            });
        // The answer may take more than one pass of the loop, so this waits for the first one. The
        // drain after it gives a repeated callback the chance to arrive, and the comparison with a
        // one-element list would then fail.
        ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return !outcomes.empty(); }));
        drain();
        EXPECT_EQ(outcomes, std::vector<Outcome>{row.outcome});
    }
    // Five rows but four requests, as the last row has no geocoder to ask. The first request shows
    // that the coordinates arrive unchanged and with latitude and longitude in the right order.
    ASSERT_EQ(geocoder->requests().size(), 4u);
    EXPECT_EQ(geocoder->requests()[0].coordinate(),
              (CoreLocation::CLLocationCoordinate2D{42.3601, -71.0589}));
}
