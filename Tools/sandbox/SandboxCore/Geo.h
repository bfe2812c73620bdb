/*
 * Computes the distance with the haversine formula on a sphere, taking degrees and returning
 * miles.
 */
#pragma once
// Great-circle distance between two WGS84 coordinates, for "near" searches and geocoding.

#include <cmath>

namespace Sandbox {

inline double distanceInMiles(double latitude1, double longitude1, double latitude2, double longitude2) {
    constexpr double earthRadiusMiles = 3958.7613;
    constexpr double radians = M_PI / 180.0;
    double dLatitude = (latitude2 - latitude1) * radians, dLongitude = (longitude2 - longitude1) * radians;
    double a = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) +
               std::cos(latitude1 * radians) * std::cos(latitude2 * radians) * std::sin(dLongitude / 2) *
                   std::sin(dLongitude / 2);
    // Rounding can lift the root just above 1 for opposite points, where asin would return NaN, so
    // it is capped.
    return 2 * earthRadiusMiles * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace Sandbox
