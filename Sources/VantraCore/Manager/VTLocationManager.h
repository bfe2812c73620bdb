#pragma once
// The app's access to the device location: runs the permission flow, delivers one fix to its
// delegate and stops, and names the city, state and country of a coordinate. One per process;
// use from the main thread.

#include "VantraCore/Manager/VTLocationManagerDelegate.h"
#include "VantraCore/Manager/VTLocationPlaceMarkModel.h"

#include "CoreLocation/CLLocationManager.h"
#include "CoreLocation/CLLocationManagerDelegate.h"

#include <functional>
#include <memory>
#include <variant>

namespace VantraCore {

class VTLocationManager final : public CoreLocation::CLLocationManagerDelegate,
                                public std::enable_shared_from_this<VTLocationManager> {
public:
    using PlaceMarkResult = std::variant<VTLocationPlaceMarkModel, CoreLocation::CLError>;
    using PlaceMarkCompletion = std::function<void(const PlaceMarkResult& result)>;

    // Made on first use (from any thread), with a location manager of the current device.
    static VTLocationManager& shared();

    // For tests: while one exists, shared() is a fresh manager on the then-current device.
    class ScopedOverride {
    public:
        ScopedOverride();
        ~ScopedOverride();
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;
    };

    // Held weakly and read at each report: one that has gone away hears nothing.
    std::shared_ptr<VTLocationManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VTLocationManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Asks for when-in-use access when undecided; reports a refusal at once; once authorised,
    // starts updates afresh (each call gets a report of its own) that the first fix stops.
    void fetchCurrentLocation();
    bool isLocationAuthorized() const;
    // The first placemark's locality, administrative area and country, or the geocoder's error
    // (geocodeFoundNoResult when it found nothing); called exactly once, on the main queue.
    void getPlaceMarkForCoordinates(double lat, double lng, PlaceMarkCompletion completionhandler);

    void locationManagerDidChangeAuthorization(CoreLocation::CLLocationManager& manager) override;
    void didUpdateLocations(CoreLocation::CLLocationManager& manager,
                            const std::vector<CoreLocation::CLLocation>& locations) override;
    // The error is dropped; updates go on, so a later fix still arrives.
    void didFailWithError(CoreLocation::CLLocationManager& manager,
                          const CoreLocation::CLError& error) override;

private:
    VTLocationManager();
    static std::shared_ptr<VTLocationManager> make();
    void checkLocationPermission();
    void reportNoLocation();

    const std::shared_ptr<CoreLocation::CLLocationManager> locationManager_;
    std::weak_ptr<VTLocationManagerDelegate> delegate_;
};

} // namespace VantraCore
