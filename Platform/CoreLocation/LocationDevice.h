#pragma once
// The simulated location hardware and permission state the managers and geocoders of the
// process share. It is made from LocationSettings (the environment by default); tests install
// their own and script it: change the authorisation as the user would in the system settings,
// deliver fixes and failures, swap the geocoding provider. Any thread; every report reaches the
// managers' delegates on the main queue.
//
//     auto device = LocationDevice::make({.position = {{42.36, -71.06}}});
//     LocationDevice::setCurrent(device);         // managers made from now on use it
//     device->deliverLocations({CLLocation(42.0, -71.0)});

#include "CoreLocation/CLAuthorizationStatus.h"
#include "CoreLocation/CLError.h"
#include "CoreLocation/CLLocation.h"
#include "CoreLocation/LocationSettings.h"

#include "Foundation/Concurrency/Mutex.h"

#include <memory>
#include <optional>
#include <vector>

namespace CoreLocation {

class CLLocationManager;
class GeocodingProvider;

class LocationDevice : public std::enable_shared_from_this<LocationDevice> {
public:
    // With settings.geocoderURL, geocoding goes to an HTTPGeocodingProvider for it.
    static std::shared_ptr<LocationDevice> make(LocationSettings settings = {});
    // The device new managers and geocoders use; made from LocationSettings::fromEnvironment() on
    // first use.
    static std::shared_ptr<LocationDevice> current();
    // nullptr: a fresh device from the environment on next use.
    static void setCurrent(std::shared_ptr<LocationDevice> device);

    CLAuthorizationStatus authorizationStatus() const;
    // As when the user changes the app's permission in the system settings: every manager hears of
    // it, and managers that are updating get a fix once authorised.
    void setAuthorizationStatus(CLAuthorizationStatus status);

    std::optional<CLLocationCoordinate2D> position() const;
    // Where later starts of updates find the device; nil: unavailable.
    void setPosition(std::optional<CLLocationCoordinate2D> position);

    // Scripted reports to every manager that is updating (fixes only while authorised).
    void deliverLocations(const std::vector<CLLocation>& locations);
    void deliverError(const CLError& error);

    std::shared_ptr<GeocodingProvider> geocodingProvider() const;
    void setGeocodingProvider(std::shared_ptr<GeocodingProvider> provider);

private:
    friend class CLLocationManager;
    explicit LocationDevice(LocationSettings settings);

    void attach(const std::shared_ptr<CLLocationManager>& manager);
    // The when-in-use prompt: answered on the main queue, once, while the status is undetermined.
    void requestWhenInUseAuthorization();
    // A manager started updates: it gets the position, a failure, or (undetermined) nothing yet.
    void startUpdates(CLLocationManager& manager) const;
    std::vector<std::shared_ptr<CLLocationManager>> managers() const;

    mutable Foundation::Mutex mutex_;
    LocationSettings settings_ VT_GUARDED_BY(mutex_);
    bool promptShowing_ VT_GUARDED_BY(mutex_) = false;
    std::shared_ptr<GeocodingProvider> geocodingProvider_ VT_GUARDED_BY(mutex_);
    mutable std::vector<std::weak_ptr<CLLocationManager>> managers_ VT_GUARDED_BY(mutex_);
};

} // namespace CoreLocation
