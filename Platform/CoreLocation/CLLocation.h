/*
 * Carries a fix as plain values with no checks of its own. An accuracy doubles as the validity
 * flag for the value it belongs to, so readers test its sign first.
 */
#pragma once
// One location fix: a coordinate with its accuracy and the time it was taken. Immutable, so it
// is passed by value.

#include "CoreLocation/CLLocationCoordinate2D.h"
#include "Foundation/Date.h"

namespace CoreLocation {

using CLLocationAccuracy = double;
using CLLocationDistance = double;

// The negative levels are markers, not distances; the positive ones are metres. A smaller number
// means a finer fix throughout.
inline constexpr CLLocationAccuracy kCLLocationAccuracyBestForNavigation = -2;
inline constexpr CLLocationAccuracy kCLLocationAccuracyBest = -1;
inline constexpr CLLocationAccuracy kCLLocationAccuracyNearestTenMeters = 10;
inline constexpr CLLocationAccuracy kCLLocationAccuracyHundredMeters = 100;
inline constexpr CLLocationAccuracy kCLLocationAccuracyKilometer = 1000;
inline constexpr CLLocationAccuracy kCLLocationAccuracyThreeKilometers = 3000;

class CLLocation {
public:
    // `init(latitude:longitude:)`: taken now, horizontal accuracy 0, altitude unknown.
    CLLocation(CLLocationDegrees latitude, CLLocationDegrees longitude)
        : CLLocation({latitude, longitude}, 0, 0, -1, Foundation::Date::now()) {}
    // Stores what it is given, even coordinates out of range; CLLocationCoordinate2DIsValid tells
    // them apart.
    CLLocation(CLLocationCoordinate2D coordinate, CLLocationDistance altitude,
               CLLocationAccuracy horizontalAccuracy, CLLocationAccuracy verticalAccuracy,
               Foundation::Date timestamp)
        : coordinate_(coordinate), altitude_(altitude), horizontalAccuracy_(horizontalAccuracy),
          verticalAccuracy_(verticalAccuracy), timestamp_(timestamp) {}

    CLLocationCoordinate2D coordinate() const { return coordinate_; }
    // Means nothing while verticalAccuracy() is negative: the two-argument constructor leaves 0
    // here with -1 there.
    CLLocationDistance altitude() const { return altitude_; }
    // Negative when the value is unknown.
    CLLocationAccuracy horizontalAccuracy() const { return horizontalAccuracy_; }
    CLLocationAccuracy verticalAccuracy() const { return verticalAccuracy_; }
    Foundation::Date timestamp() const { return timestamp_; }

    // The timestamp counts too, so two fixes built from the same latitude and longitude at
    // different moments differ.
    bool operator==(const CLLocation&) const = default;

private:
    CLLocationCoordinate2D coordinate_;
    CLLocationDistance altitude_;
    CLLocationAccuracy horizontalAccuracy_;
    CLLocationAccuracy verticalAccuracy_;
    Foundation::Date timestamp_;
};

} // namespace CoreLocation
