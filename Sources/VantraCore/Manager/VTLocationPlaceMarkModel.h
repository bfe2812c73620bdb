#pragma once
// Where a coordinate lies, as the location search names the current place: city, state and
// country, each absent when the geocoder did not know it.

#include <optional>
#include <string>

namespace VantraCore {

struct VTLocationPlaceMarkModel {
    std::optional<std::string> city;
    std::optional<std::string> state;
    std::optional<std::string> country;

    VTLocationPlaceMarkModel(std::optional<std::string> city, std::optional<std::string> state,
                             std::optional<std::string> country)
        : city(std::move(city)), state(std::move(state)), country(std::move(country)) {}
};

} // namespace VantraCore
