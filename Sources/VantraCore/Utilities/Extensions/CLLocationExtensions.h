#pragma once
// Reverse geocoding of one location with a fresh geocoder of the device, as one call.

#include "CoreLocation/CLGeocoder.h"
#include "CoreLocation/CLLocation.h"

namespace VantraCore {

// The geocoder's placemarks and error, handed on unchanged (on the main queue).
void geocode(const CoreLocation::CLLocation& location,
             CoreLocation::CLGeocoder::CLGeocodeCompletionHandler completion);

} // namespace VantraCore
