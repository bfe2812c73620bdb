#pragma once
// How the simulated location hardware behaves: where the device is, what the user answers when
// the app asks for permission, and which reverse-geocoding service to use.

#include "CoreLocation/CLAuthorizationStatus.h"
#include "CoreLocation/CLLocationCoordinate2D.h"
#include "Foundation/URL.h"

#include <optional>

namespace CoreLocation {

struct LocationSettings {
    // The device's position; nil when unavailable (each start of updates then fails with
    // locationUnknown, and updates go on).
    std::optional<CLLocationCoordinate2D> position{};
    // The status before the app asks; restricted means the device forbids location to every app.
    CLAuthorizationStatus authorizationStatus = CLAuthorizationStatus::notDetermined;
    // The user's answer to the when-in-use prompt; nil leaves the prompt unanswered.
    std::optional<CLAuthorizationStatus> promptAnswer = CLAuthorizationStatus::authorizedWhenInUse;
    // The reverse-geocoding endpoint (see HTTPGeocodingProvider); nil: geocoding fails (network).
    std::optional<Foundation::URL> geocoderURL{};

    // From the environment, with the defaults above for what is not set:
    //   VANTRA_LOCATION                "42.3601,-71.0589" (latitude,longitude) or "unavailable"
    //   VANTRA_LOCATION_AUTHORIZATION  the prompt's answer: "authorizedWhenInUse", "authorizedAlways",
    //                                  "denied"; "restricted" (no prompt at all); "ask" (never answered)
    //   VANTRA_GEOCODER_URL            the reverse-geocoding endpoint
    // Values that do not parse are reported in the log and the default is kept.
    static LocationSettings fromEnvironment();
};

} // namespace CoreLocation
