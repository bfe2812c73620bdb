/*
 * Turns the stored preferred place and a care location into a maps link, giving up as soon as one
 * needed part is missing. Coordinates go through coordinateText(), so both ends are written alike.
 */
#include "VantraCore/Modules/Location/Detail/VTDirectionsURL.h"

#include "CoreLocation/CLLocationCoordinate2D.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Location/VTPositionModel.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

#include <charconv>
#include <cmath>

namespace VantraCore {

std::string coordinateText(double value) {
    char text[64];
    const double magnitude = std::fabs(value);
    // Zero is excluded because it is below 1e-4 and would otherwise come out as "0e+00". The upper
    // bound keeps fixed notation short enough for the buffer.
    const bool exponent = value != 0 && (magnitude < 1e-4 || magnitude >= 1e16);
    const auto result = std::to_chars(std::begin(text), std::end(text), value,
                                      exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string written(text, result.ptr);
    // Whole numbers come back without a point: 5 is written "5" and becomes "5.0".
    if (!exponent && written.find('.') == std::string::npos)
        written += ".0";
    return written;
}

std::optional<Foundation::URL> directionsURL(const VTLocationModel* destination, std::string_view joiner) {
    // Loaded once, so both start coordinates belong to the same place even if the preference
    // changes meanwhile.
    const auto start = VantraCoreServices::shared().userPreferredLocation.load();
    if (!start || !destination)
        return std::nullopt;
    const auto position = destination->position.get();
    const auto latitude = position ? position->latitude.get() : std::nullopt;
    const auto longitude = position ? position->longitude.get() : std::nullopt;
    if (!latitude || !longitude)
        return std::nullopt;
    // A coordinate beyond any double, or off the globe, leads nowhere a map could show.
    const CoreLocation::CLLocationCoordinate2D to{latitude->doubleValue(), longitude->doubleValue()};
    // Valid means a latitude within 90 degrees and a longitude within 180 degrees of zero.
    if (!CoreLocation::CLLocationCoordinate2DIsValid(to))
        return std::nullopt;
    const std::string maps = mapsBaseUrl(currentEnvironment());
    if (maps.empty())
        return std::nullopt;
    const auto& from = start->geometry.location;
    return Foundation::URL::fromString(
        maps + "/?saddr=" + coordinateText(from.lat) + "," + coordinateText(from.lng) + std::string(joiner) +
        "&daddr=" + coordinateText(to.latitude) + "," + coordinateText(to.longitude));
}

} // namespace VantraCore
