/*
 * Sends each analytics call through the same steps: confirm that a default app exists, validate
 * the input, build one JSON line, append it to the event log, then echo it to the debug log. A
 * call that fails either of the first two steps is logged as an error and ends there. File errors
 * from the append are logged too and do not reach the caller.
 */
#include "FirebaseAnalytics/FIRAnalytics.h"

#include "FirebaseAnalytics/AnalyticsEventLog.h"
#include "FirebaseAnalytics/AnalyticsValidation.h"
#include "FirebaseAnalytics/FIRApp.h"
#include "Foundation/Date.h"
#include "OSLog/Logger.h"

#include <system_error>

namespace FirebaseAnalytics {

namespace {

const OSLog::Logger& logger() {
    static const OSLog::Logger log("FirebaseAnalytics", "events");
    return log;
}

// Recording needs a configured default app; without one the call is reported and dropped.
bool isConfigured(const std::string& what) {
    if (FIRApp::defaultApp())
        return true;
    logger().error("The default FIRApp is not configured yet; %{public}s was dropped.", {what});
    return false;
}

// Logs the problem, if there is one, so callers can chain the checks in a single condition.
bool isAcceptable(const std::optional<std::string>& problem) {
    if (!problem)
        return true;
    logger().error("%{public}s; the call was not recorded.", {*problem});
    return false;
}

// Starts a line with the fields shared by every kind of record. ordered_json keeps insertion
// order, so these two come first in the file.
nlohmann::ordered_json record(const char* kind) {
    nlohmann::ordered_json line;
    line["timestamp"] = Foundation::Date::now().timeIntervalSince1970();
    line["kind"] = kind;
    return line;
}

// Writes an explicit null for a missing value, so a cleared property stays distinct from an empty
// string.
nlohmann::ordered_json optionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

void write(const nlohmann::ordered_json& line) {
    try {
        AnalyticsEventLog::append(line);
    } catch (const std::system_error& error) {
        logger().error("Could not record analytics: %{public}s", {error.what()});
    }
}

} // namespace

void FIRAnalytics::logEvent(const std::string& name, const std::optional<nlohmann::json>& parameters) {
    // Short-circuiting means a refused call logs one error, for the first check that fails.
    if (!isConfigured("event " + name) || !isAcceptable(AnalyticsValidation::checkEventName(name)) ||
        (parameters && !isAcceptable(AnalyticsValidation::checkParameters(*parameters))))
        return;
    auto line = record("event");
    line["name"] = name;
    // Going through text converts the sorted json type to ordered_json; parameter keys therefore
    // appear in sorted order.
    if (parameters)
        line["parameters"] = nlohmann::ordered_json::parse(parameters->dump());
    write(line);
    // The guard avoids serialising the parameters again when debug logging is off.
    if (logger().isDebugEnabled()) {
        if (parameters)
            logger().debug("Logging event: %{public}s, params: %{private}s", {name, parameters->dump()});
        else
            logger().debug("Logging event: %{public}s", {name});
    }
}

void FIRAnalytics::setUserProperty(const std::optional<std::string>& value, const std::string& name) {
    if (!isConfigured("user property " + name) ||
        !isAcceptable(AnalyticsValidation::checkUserProperty(name, value)))
        return;
    auto line = record("userProperty");
    line["name"] = name;
    line["value"] = optionalText(value);
    write(line);
    logger().debug("Setting user property: %{public}s = %{private}s", {name, value.value_or("(nil)")});
}

void FIRAnalytics::setUserID(const std::optional<std::string>& userID) {
    if (!isConfigured("the user ID") || !isAcceptable(AnalyticsValidation::checkUserID(userID)))
        return;
    auto line = record("userID");
    line["value"] = optionalText(userID);
    write(line);
    logger().debug("Setting user ID: %{private}s", {userID.value_or("(nil)")});
}

std::filesystem::path FIRAnalytics::eventLogFile() {
    return AnalyticsEventLog::file();
}

} // namespace FirebaseAnalytics
