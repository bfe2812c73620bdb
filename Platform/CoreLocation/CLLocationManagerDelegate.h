#pragma once
// What a location manager reports, always on the main queue. Every callback is optional.

#include "CoreLocation/CLError.h"
#include "CoreLocation/CLLocation.h"

#include <vector>

namespace CoreLocation {

class CLLocationManager;

class CLLocationManagerDelegate {
public:
    virtual ~CLLocationManagerDelegate() = default;

    // Once after the manager is made, then after each change of the app's authorisation.
    virtual void locationManagerDidChangeAuthorization(CLLocationManager& manager) { (void)manager; }
    // `locationManager(_:didUpdateLocations:)`: new fixes, oldest first (possibly none), until
    // updates are stopped.
    virtual void didUpdateLocations(CLLocationManager& manager, const std::vector<CLLocation>& locations) {
        (void)manager, (void)locations;
    }
    // `locationManager(_:didFailWithError:)`: locationUnknown (updates go on) or denied.
    virtual void didFailWithError(CLLocationManager& manager, const CLError& error) {
        (void)manager, (void)error;
    }
};

} // namespace CoreLocation
