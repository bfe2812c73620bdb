/*
 * Converts authorisation statuses to their case names and back through one table, read by position
 * one way and searched by text the other.
 */
#include "CoreLocation/CLAuthorizationStatus.h"

#include <array>
#include <utility>

namespace CoreLocation {

namespace {

// Order matters: name() uses the raw value as the index, so denied (2) must be the third pair.
constexpr std::array<std::pair<CLAuthorizationStatus, const char*>, 5> names = {{
    {CLAuthorizationStatus::notDetermined, "notDetermined"},
    {CLAuthorizationStatus::restricted, "restricted"},
    {CLAuthorizationStatus::denied, "denied"},
    {CLAuthorizationStatus::authorizedAlways, "authorizedAlways"},
    {CLAuthorizationStatus::authorizedWhenInUse, "authorizedWhenInUse"},
}};

} // namespace

const char* name(CLAuthorizationStatus status) {
    return names.at(static_cast<std::size_t>(status)).second;
}

std::optional<CLAuthorizationStatus> authorizationStatusNamed(std::string_view text) {
    for (const auto& [status, statusName] : names)
        if (text == statusName)
            return status;
    return std::nullopt;
}

} // namespace CoreLocation
