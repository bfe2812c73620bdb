#pragma once
// Turns a location into placemarks through the device's geocoding provider. The completion runs
// exactly once, on the main queue, with placemarks (at least one) or an error: geocodeFoundNoResult
// when nothing is known there, network when no provider is set up or the lookup failed. The
// lookup goes on even when the geocoder is gone before it ends.

#include "CoreLocation/CLError.h"
#include "CoreLocation/CLLocation.h"
#include "CoreLocation/CLPlacemark.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace CoreLocation {

class GeocodingProvider;

class CLGeocoder {
public:
    using CLGeocodeCompletionHandler =
        std::function<void(std::optional<std::vector<CLPlacemark>> placemarks, std::optional<CLError> error)>;

    // With the provider of LocationDevice::current().
    CLGeocoder();
    explicit CLGeocoder(std::shared_ptr<GeocodingProvider> provider) : provider_(std::move(provider)) {}

    void reverseGeocodeLocation(const CLLocation& location,
                                CLGeocodeCompletionHandler completionHandler) const;

private:
    std::shared_ptr<GeocodingProvider> provider_;
};

} // namespace CoreLocation
