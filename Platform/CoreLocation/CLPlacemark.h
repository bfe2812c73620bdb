#pragma once
// What reverse geocoding found at a location: the address parts, each absent when unknown.
// Immutable, so it is passed by value.

#include "CoreLocation/CLLocation.h"

#include <optional>
#include <string>

namespace CoreLocation {

struct CLPlacemark {
    std::optional<CLLocation> location{};
    std::optional<std::string> name{};
    std::optional<std::string> thoroughfare{};    // street
    std::optional<std::string> subThoroughfare{}; // house number
    std::optional<std::string> locality{};        // city
    std::optional<std::string> subLocality{};
    std::optional<std::string> administrativeArea{}; // state
    std::optional<std::string> subAdministrativeArea{};
    std::optional<std::string> postalCode{};
    std::optional<std::string> isoCountryCode{};
    std::optional<std::string> country{};

    bool operator==(const CLPlacemark&) const = default;
};

} // namespace CoreLocation
