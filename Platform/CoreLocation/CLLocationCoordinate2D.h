#pragma once
// A latitude and longitude in degrees (WGS 84).

namespace CoreLocation {

using CLLocationDegrees = double;

struct CLLocationCoordinate2D {
    CLLocationDegrees latitude = 0;
    CLLocationDegrees longitude = 0;
    bool operator==(const CLLocationCoordinate2D&) const = default;
};

inline CLLocationCoordinate2D CLLocationCoordinate2DMake(CLLocationDegrees latitude,
                                                         CLLocationDegrees longitude) {
    return {latitude, longitude};
}

// Latitude within ±90 and longitude within ±180 (NaN is invalid).
inline bool CLLocationCoordinate2DIsValid(CLLocationCoordinate2D coordinate) {
    return coordinate.latitude >= -90 && coordinate.latitude <= 90 && coordinate.longitude >= -180 &&
           coordinate.longitude <= 180;
}

} // namespace CoreLocation
