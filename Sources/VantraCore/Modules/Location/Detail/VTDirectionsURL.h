#pragma once
// The directions link handed to the maps application, from the patient's preferred place to a
// care location: the maps address, "/?saddr=" with the start's latitude and longitude, the
// joiner, then "&daddr=" with the location's. The location detail joins with nothing more, the
// appointment details with "&" (so its link reads "&&daddr="), as each screen has always sent.

#include "Foundation/URL.h"

#include <optional>
#include <string>
#include <string_view>

namespace VantraCore {

class VTLocationModel;

// None without a preferred place, without a destination position holding both coordinates
// (not a trip to 0, 0), or without a maps address in the settings.
std::optional<Foundation::URL> directionsURL(const VTLocationModel* destination,
                                             std::string_view joiner = "");

// A coordinate as the directions link writes it: the shortest text that reads back as the same
// double, with at least one digit after the point ("0.0", "37.7749", "-74.006"), and exponent
// form below 0.0001 ("1e-05").
std::string coordinateText(double value);

} // namespace VantraCore
