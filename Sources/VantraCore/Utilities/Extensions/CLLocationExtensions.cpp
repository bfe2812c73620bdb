#include "VantraCore/Utilities/Extensions/CLLocationExtensions.h"

namespace VantraCore {

void geocode(const CoreLocation::CLLocation& location,
             CoreLocation::CLGeocoder::CLGeocodeCompletionHandler completion) {
    // The lookup runs on even after the geocoder is gone, so nothing needs to keep it.
    CoreLocation::CLGeocoder().reverseGeocodeLocation(location, std::move(completion));
}

} // namespace VantraCore
