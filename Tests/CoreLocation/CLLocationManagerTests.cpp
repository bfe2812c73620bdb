/*
 * Checks the location manager against a simulated device that holds the position, the
 * authorisation and the answer to the permission prompt. Managers made on a device pass its
 * changes to their delegates through the main queue, so a test acts first, then drains the run
 * loop, and only then compares the recorded events. Reports are kept as short strings in order of
 * arrival, which lets a whole flow be compared at once. The last test covers reading the device
 * settings from environment variables.
 */
#include "CoreLocation/CLLocationManager.h"
#include "CoreLocation/LocationDevice.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

using namespace CoreLocation;

namespace {

// Records every report as text, and checks each arrives on the main thread.
class RecordingDelegate : public CLLocationManagerDelegate {
public:
    std::vector<std::string> events;

    void locationManagerDidChangeAuthorization(CLLocationManager& manager) override {
        // The number is the raw status: 0 not determined, 1 restricted, 2 denied, 3 always, 4 when
        // in use.
        record("authorization " + std::to_string(rawValue(manager.authorizationStatus())));
    }
    void didUpdateLocations(CLLocationManager&, const std::vector<CLLocation>& locations) override {
        std::string text = "locations";
        for (const auto& location : locations)
            text += " " + std::to_string(location.coordinate().latitude).substr(0, 5);
        record(text);
    }
    // Code 0 stands for an unknown location and 1 for denied access.
    void didFailWithError(CLLocationManager&, const CLError& error) override {
        record("error " + std::to_string(error.errorCode()));
    }

protected:
    void record(std::string event) {
        EXPECT_TRUE(Foundation::Thread::isMainThread()) << event;
        events.push_back(std::move(event));
    }
};

// Asks for a single fix the way the app's location service does: the permission check on each
// authorisation report, the first fix stops updates.
class SingleFixDelegate : public RecordingDelegate {
public:
    void locationManagerDidChangeAuthorization(CLLocationManager& manager) override {
        // Recorded before anything is requested or started, so the log shows each status ahead of
        // its consequences.
        RecordingDelegate::locationManagerDidChangeAuthorization(manager);
        switch (manager.authorizationStatus()) {
        case CLAuthorizationStatus::notDetermined:
            // The answer to the prompt changes the status and brings another call to this method,
            // which then takes one of the other branches.
            manager.requestWhenInUseAuthorization();
            break;
        case CLAuthorizationStatus::restricted:
        case CLAuthorizationStatus::denied:
            record("permission denied");
            break;
        // Covers both granted states, always and when in use.
        default:
            manager.startUpdatingLocation();
        }
    }
    void didUpdateLocations(CLLocationManager& manager, const std::vector<CLLocation>& locations) override {
        // An empty report is not a fix, so updates keep running until a location arrives.
        if (!locations.empty())
            manager.stopUpdatingLocation();
        RecordingDelegate::didUpdateLocations(manager, locations);
    }
};

const CLLocationCoordinate2D boston{42.3601, -71.0589};

class CLLocationManagerTest : public ::testing::Test {
protected:
    // Replaces the fixture's device on each call, so device belongs to the latest manager. A test
    // that wants several managers on one device makes the others itself.
    std::shared_ptr<CLLocationManager> makeManager(LocationSettings settings,
                                                   std::shared_ptr<CLLocationManagerDelegate> delegate) {
        device = LocationDevice::make(std::move(settings));
        auto manager = CLLocationManager::make(device);
        manager->setDelegate(delegate);
        return manager;
    }
    // Runs the reports waiting on the main queue; before this call a delegate has heard nothing.
    static void drain() { Foundation::RunLoop::main().drain(); }

    std::shared_ptr<LocationDevice> device;
};

} // namespace

TEST_F(CLLocationManagerTest, PermissionFlowEndsInOneFixOrOneDenial) {
    using S = CLAuthorizationStatus;
    struct Case {
        const char* name;
        LocationSettings settings;
        std::vector<std::string> events;
        bool updatingAfterwards;
    };
    // In the first row the status starts undetermined, so the delegate hears 0 and asks. The
    // default answer grants use, it hears 4 and starts updates, and the first fix stops them.
    // Without a position the failure does not stop the updates, which is why the last row ends
    // with the manager still updating.
    const Case cases[] = {
        {"granted", {.position = boston}, {"authorization 0", "authorization 4", "locations 42.36"}, false},
        {"granted always",
         {.position = boston, .promptAnswer = S::authorizedAlways},
         {"authorization 0", "authorization 3", "locations 42.36"},
         false},
        {"refused",
         {.position = boston, .promptAnswer = S::denied},
         {"authorization 0", "authorization 2", "permission denied"},
         false},
        {"restricted",
         {.position = boston, .authorizationStatus = S::restricted},
         {"authorization 1", "permission denied"},
         false},
        {"already granted",
         {.position = boston, .authorizationStatus = S::authorizedWhenInUse},
         {"authorization 4", "locations 42.36"},
         false},
        {"unanswered prompt", {.position = boston, .promptAnswer = std::nullopt}, {"authorization 0"}, false},
        {"no position",
         {.authorizationStatus = S::authorizedWhenInUse},
         {"authorization 4", "error 0"},
         true},
    };
    for (const auto& test : cases) {
        auto delegate = std::make_shared<SingleFixDelegate>();
        auto manager = makeManager(test.settings, delegate);
        EXPECT_TRUE(delegate->events.empty()) << "reports wait for the main queue";
        // A single drain carries the whole flow, including the reports that the delegate's own
        // calls post along the way.
        drain();
        EXPECT_EQ(delegate->events, test.events) << test.name;
        EXPECT_EQ(manager->isUpdatingLocation(), test.updatingAfterwards) << test.name;
        EXPECT_EQ(manager->desiredAccuracy(), kCLLocationAccuracyBest);
    }
}

TEST_F(CLLocationManagerTest, AnswerGivenLaterInTheSettingsStartsTheUpdates) {
    auto delegate = std::make_shared<SingleFixDelegate>();
    auto manager = makeManager({.position = boston, .promptAnswer = std::nullopt}, delegate);
    drain();
    EXPECT_EQ(manager->authorizationStatus(), CLAuthorizationStatus::notDetermined);
    // Plays the user granting access outside the prompt. The delegate hears of it as it would of
    // an answer, and starts the updates itself.
    device->setAuthorizationStatus(CLAuthorizationStatus::authorizedWhenInUse);
    device->setAuthorizationStatus(CLAuthorizationStatus::authorizedWhenInUse); // no change, no report
    drain();
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"authorization 0", "authorization 4", "locations 42.36"}));
}

TEST_F(CLLocationManagerTest, ReportsFlowUntilStopped) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto manager = makeManager({.authorizationStatus = CLAuthorizationStatus::authorizedWhenInUse}, delegate);
    drain();
    // Drops the initial authorisation report, so the comparison below covers location reports
    // alone.
    delegate->events.clear();

    device->deliverLocations({CLLocation(1.5, 2)}); // not updating yet: dropped
    manager->startUpdatingLocation();               // no position: a locationUnknown failure
    // Even an empty delivery is passed on, and shows up as the bare "locations".
    device->deliverLocations({});
    device->deliverError(CLError(CLError::Code::locationUnknown));
    // Delivers from another thread, while the delegate checks that the report still arrives on the
    // main one. Joining first makes sure it is posted before the drain, after the three earlier
    // reports.
    std::thread([&] { device->deliverLocations({CLLocation(40.71, -74), CLLocation(40.72, -74)}); }).join();
    drain();
    EXPECT_EQ(delegate->events,
              (std::vector<std::string>{"error 0", "locations", "error 0", "locations 40.71 40.72"}));
    EXPECT_TRUE(manager->isUpdatingLocation());

    // Reports posted before a stop are not delivered, not even after a new start.
    delegate->events.clear();
    // Accepted while updating but still queued when the stop comes. If it survived the restart,
    // "locations 10.00" would appear; what remains is the new start's own "error 0".
    device->deliverLocations({CLLocation(10, 10)});
    manager->stopUpdatingLocation();
    manager->startUpdatingLocation();
    drain();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"error 0"}));
}

TEST_F(CLLocationManagerTest, DeniedAppsGetADeniedFailureWhenStarting) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto manager =
        makeManager({.position = boston, .authorizationStatus = CLAuthorizationStatus::denied}, delegate);
    manager->requestWhenInUseAuthorization(); // already determined: no prompt
    // The device has a position, but a denied app gets error 1 in its place.
    manager->startUpdatingLocation();
    device->deliverLocations({CLLocation(1, 1)}); // never delivered without authorisation
    drain();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"authorization 2", "error 1"}));
}

TEST_F(CLLocationManagerTest, EveryManagerHearsAuthorizationChangesAndGoneDelegatesNothing) {
    auto first = std::make_shared<RecordingDelegate>();
    auto second = std::make_shared<RecordingDelegate>();
    auto firstManager = makeManager({.position = boston}, first);
    auto secondManager = CLLocationManager::make(device);
    secondManager->setDelegate(second);
    auto gone = std::make_shared<RecordingDelegate>();
    auto thirdManager = CLLocationManager::make(device);
    thirdManager->setDelegate(gone);
    // The third manager stays alive without a delegate. It must cope with having nobody to report
    // to and still follow the device's status.
    gone.reset();
    firstManager->requestWhenInUseAuthorization();
    secondManager->requestWhenInUseAuthorization(); // one prompt, one answer
    drain();
    EXPECT_EQ(first->events, (std::vector<std::string>{"authorization 0", "authorization 4"}));
    // Each delegate hears 0 once and 4 once, although two managers asked.
    EXPECT_EQ(second->events, first->events);
    EXPECT_EQ(thirdManager->authorizationStatus(), CLAuthorizationStatus::authorizedWhenInUse);
}

// Changes the environment of the whole process, so both variables are unset again at the end to
// keep later tests from reading them.
TEST(LocationSettings, ReadsTheEnvironment) {
    struct Case {
        const char* location;
        const char* authorization;
        std::optional<CLLocationCoordinate2D> position;
        CLAuthorizationStatus status;
        std::optional<CLAuthorizationStatus> answer;
    };
    using S = CLAuthorizationStatus;
    // One authorisation word can set either of two fields: "restricted" is the current status,
    // while the others decide what the prompt will answer, and "ask" leaves it unanswered. An
    // unknown word such as "sometimes" keeps the default answer. The location "91,0" is refused
    // because a latitude cannot exceed 90, and text that is not a coordinate pair likewise gives
    // no position.
    const Case cases[] = {
        {nullptr, nullptr, std::nullopt, S::notDetermined, S::authorizedWhenInUse},
        {"42.3601,-71.0589", "denied", CLLocationCoordinate2D{42.3601, -71.0589}, S::notDetermined,
         S::denied},
        {"unavailable", "restricted", std::nullopt, S::restricted, S::authorizedWhenInUse},
        {"-33.86,151.21", "ask", CLLocationCoordinate2D{-33.86, 151.21}, S::notDetermined, std::nullopt},
        {"91,0", "sometimes", std::nullopt, S::notDetermined, S::authorizedWhenInUse},
        {"north", "authorizedAlways", std::nullopt, S::notDetermined, S::authorizedAlways},
    };
    for (const auto& test : cases) {
        // A null value means unset, which is different from an empty string. The overwrite flag of
        // 1 replaces what the previous case left behind.
        auto set = [](const char* name, const char* value) {
            value ? ::setenv(name, value, 1) : ::unsetenv(name);
        };
        set("VANTRA_LOCATION", test.location);
        set("VANTRA_LOCATION_AUTHORIZATION", test.authorization);
        auto settings = LocationSettings::fromEnvironment();
        EXPECT_EQ(settings.position, test.position) << (test.location ? test.location : "unset");
        EXPECT_EQ(settings.authorizationStatus, test.status);
        EXPECT_EQ(settings.promptAnswer, test.answer);
    }
    ::unsetenv("VANTRA_LOCATION");
    ::unsetenv("VANTRA_LOCATION_AUTHORIZATION");
}
