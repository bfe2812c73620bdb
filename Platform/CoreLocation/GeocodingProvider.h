#pragma once
// Where reverse geocoding is done: a blocking lookup, run by CLGeocoder on a worker thread.

#include "CoreLocation/CLError.h"
#include "CoreLocation/CLLocation.h"
#include "CoreLocation/CLPlacemark.h"

#include <vector>

namespace CoreLocation {

class GeocodingProvider {
public:
    virtual ~GeocodingProvider() = default;
    // The placemarks at `location`, best first (none when nothing is known there). Throws CLError.
    virtual std::vector<CLPlacemark> reverseGeocode(const CLLocation& location) = 0;
};

} // namespace CoreLocation
