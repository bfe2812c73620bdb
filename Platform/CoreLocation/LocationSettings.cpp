/*
 * Builds the simulated device's settings by starting from the struct's defaults and overwriting a
 * field only where its environment variable is set. Each variable is handled on its own, so one
 * bad value does not affect the others. Text that is not understood is logged through one shared
 * helper.
 */
#include "CoreLocation/LocationSettings.h"

#include "Foundation/Double.h"
#include "Foundation/ProcessInfo.h"
#include "OSLog/Logger.h"

namespace CoreLocation {

namespace {

const OSLog::Logger& logger() {
    static const OSLog::Logger log("CoreLocation", "settings");
    return log;
}

void reportIgnored(const char* variable, const std::string& value) {
    logger().error("%{public}s=\"%{public}s\" is not understood; it is ignored.", {variable, value});
}

// Splits at the first comma, so "42.36,-71.06" gives latitude 42.36 and longitude -71.06. Text
// without a comma, a half that is not a number, or a pair out of range gives nil.
std::optional<CLLocationCoordinate2D> parseCoordinate(const std::string& text) {
    auto comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    auto latitude = Foundation::Double::fromString(text.substr(0, comma));
    auto longitude = Foundation::Double::fromString(text.substr(comma + 1));
    if (!latitude || !longitude || !CLLocationCoordinate2DIsValid({*latitude, *longitude}))
        return std::nullopt;
    return CLLocationCoordinate2D{*latitude, *longitude};
}

} // namespace

LocationSettings LocationSettings::fromEnvironment() {
    auto& process = Foundation::ProcessInfo::processInfo();
    LocationSettings settings;
    // "unavailable" is skipped without a log entry because the default position is already nil.
    if (auto text = process.environmentValue("VANTRA_LOCATION"); text && *text != "unavailable") {
        settings.position = parseCoordinate(*text);
        if (!settings.position)
            reportIgnored("VANTRA_LOCATION", *text);
    }
    if (auto text = process.environmentValue("VANTRA_LOCATION_AUTHORIZATION")) {
        // "restricted" replaces the starting status, while other accepted names become the
        // prompt's answer and leave the status undetermined. "notDetermined" is no answer, so it
        // is reported.
        auto status = authorizationStatusNamed(*text);
        if (*text == "ask")
            settings.promptAnswer = std::nullopt;
        else if (status == CLAuthorizationStatus::restricted)
            settings.authorizationStatus = *status;
        else if (status && status != CLAuthorizationStatus::notDetermined)
            settings.promptAnswer = status;
        else
            reportIgnored("VANTRA_LOCATION_AUTHORIZATION", *text);
    }
    if (auto text = process.environmentValue("VANTRA_GEOCODER_URL")) {
        settings.geocoderURL = Foundation::URL::fromString(*text);
        if (!settings.geocoderURL)
            reportIgnored("VANTRA_GEOCODER_URL", *text);
    }
    return settings;
}

} // namespace CoreLocation
