#pragma once
// Whether the app may use the device's location, with the platform's raw values.

#include <optional>
#include <string_view>

namespace CoreLocation {

enum class CLAuthorizationStatus {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorizedAlways = 3,
    authorizedWhenInUse = 4,
};

inline int rawValue(CLAuthorizationStatus status) {
    return static_cast<int>(status);
}
// The case name ("notDetermined", "authorizedWhenInUse", ...).
const char* name(CLAuthorizationStatus status);
// From a case name; nil for any other text.
std::optional<CLAuthorizationStatus> authorizationStatusNamed(std::string_view name);

inline bool isAuthorized(CLAuthorizationStatus status) {
    return status == CLAuthorizationStatus::authorizedAlways ||
           status == CLAuthorizationStatus::authorizedWhenInUse;
}

} // namespace CoreLocation
