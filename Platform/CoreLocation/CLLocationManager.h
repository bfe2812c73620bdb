#pragma once
// The app's access to the device location: the authorisation it holds, the when-in-use prompt,
// and a stream of fixes between start and stop. Reports go to the delegate on the main queue;
// the delegate is read when each report is delivered, so one that went away gets nothing. Use
// from the main thread.

#include "CoreLocation/CLAuthorizationStatus.h"
#include "CoreLocation/CLError.h"
#include "CoreLocation/CLLocation.h"
#include "CoreLocation/CLLocationManagerDelegate.h"

#include "Foundation/Concurrency/Mutex.h"

#include <atomic>
#include <memory>
#include <vector>

namespace CoreLocation {

class LocationDevice;

class CLLocationManager : public std::enable_shared_from_this<CLLocationManager> {
public:
    // On LocationDevice::current(). The delegate hears locationManagerDidChangeAuthorization once,
    // on a later turn of the main queue, so one set right after making the manager gets it.
    static std::shared_ptr<CLLocationManager> make();
    static std::shared_ptr<CLLocationManager> make(std::shared_ptr<LocationDevice> device);

    std::shared_ptr<CLLocationManagerDelegate> delegate() const;
    void setDelegate(std::weak_ptr<CLLocationManagerDelegate> delegate);

    // The app's status (the same for every manager of the process).
    CLAuthorizationStatus authorizationStatus() const;
    // Shows the prompt when the status is not determined; the answer arrives as an authorisation
    // change. Otherwise does nothing.
    void requestWhenInUseAuthorization();

    CLLocationAccuracy desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(CLLocationAccuracy accuracy) { desiredAccuracy_ = accuracy; }

    // Fixes (or failures) until stopped. Denied or restricted: a denied failure. Not determined:
    // nothing until the app is authorised.
    void startUpdatingLocation();
    // Reports not yet delivered are dropped.
    void stopUpdatingLocation();
    // Ours, for tests: whether updates run.
    bool isUpdatingLocation() const { return updating_; }

private:
    friend class LocationDevice;
    explicit CLLocationManager(std::shared_ptr<LocationDevice> device) : device_(std::move(device)) {}

    // Each posts one report to the main queue.
    void postAuthorizationChange();
    void postLocations(std::vector<CLLocation> locations);
    void postError(CLError error);

    const std::shared_ptr<LocationDevice> device_;
    mutable Foundation::Mutex mutex_;
    std::weak_ptr<CLLocationManagerDelegate> delegate_ VT_GUARDED_BY(mutex_);
    std::atomic<CLLocationAccuracy> desiredAccuracy_{kCLLocationAccuracyBest};
    std::atomic<bool> updating_{false};
    // Counts starts and stops, so a report posted during one run of updates is never delivered
    // in a later one.
    std::atomic<unsigned> run_{0};
};

} // namespace CoreLocation
