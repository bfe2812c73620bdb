/*
 * Checks names and values against fixed tables and limits before anything is recorded. The public
 * checks share two helpers: one applies the character, length and prefix rules to names, the other
 * limits the length of values. Each check returns the first problem it meets as a sentence ready
 * for a log, and an empty optional means the input passed. No state is kept between calls, so the
 * checks can run in parallel and in whatever order suits the caller.
 */
#include "FirebaseAnalytics/AnalyticsValidation.h"

#include "Foundation/String.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace FirebaseAnalytics {

namespace {

// Compared with exact case and only at the start of a name: "ga_score" is refused, while
// "GA_score" and "my_ga_score" pass.
constexpr std::array<std::string_view, 3> reservedPrefixes = {"firebase_", "google_", "ga_"};

// Names the SDK records itself; an app may not log them.
constexpr std::array<std::string_view, 32> reservedEventNames = {"ad_activeview",
                                                                 "ad_click",
                                                                 "ad_exposure",
                                                                 "ad_query",
                                                                 "ad_reward",
                                                                 "adunit_exposure",
                                                                 "app_background",
                                                                 "app_clear_data",
                                                                 "app_exception",
                                                                 "app_remove",
                                                                 "app_store_refund",
                                                                 "app_store_subscription_cancel",
                                                                 "app_store_subscription_convert",
                                                                 "app_store_subscription_renew",
                                                                 "app_update",
                                                                 "app_upgrade",
                                                                 "dynamic_link_app_open",
                                                                 "dynamic_link_app_update",
                                                                 "dynamic_link_first_open",
                                                                 "error",
                                                                 "firebase_campaign",
                                                                 "first_open",
                                                                 "first_visit",
                                                                 "in_app_purchase",
                                                                 "notification_dismiss",
                                                                 "notification_foreground",
                                                                 "notification_open",
                                                                 "notification_receive",
                                                                 "os_update",
                                                                 "session_start",
                                                                 "session_start_with_rollout",
                                                                 "user_engagement"};

// These pass the general name rules, so they have to be listed one by one.
constexpr std::array<std::string_view, 3> reservedUserPropertyNames = {"first_open_time",
                                                                       "last_deep_link_referrer", "user_id"};

// Explicit ranges keep the answer independent of the C locale. Bytes of a multi-byte UTF-8
// character fall outside them, so accented letters are refused.
bool isASCIILetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isNameCharacter(char c) {
    return isASCIILetter(c) || (c >= '0' && c <= '9') || c == '_';
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Applies the rules common to event, parameter and user property names; `what` opens the message,
// as in "Event name "2nd_visit" must start with a letter". Length is counted in bytes, which
// equals characters for a name that passes, because only ASCII gets through the later character
// test.
std::optional<std::string> checkName(std::string_view what, std::string_view name,
                                     std::size_t maximumLength) {
    std::string subject = std::string(what) + " " + inQuotes(name);
    // Has to come before the first-letter test, since front() on an empty view is undefined.
    if (name.empty())
        return std::string(what) + " must not be empty";
    if (name.size() > maximumLength)
        return subject + " is longer than " + std::to_string(maximumLength) + " characters";
    if (!isASCIILetter(name.front()))
        return subject + " must start with a letter";
    if (!std::all_of(name.begin(), name.end(), isNameCharacter))
        return subject + " may only contain letters, digits and underscores";
    // substr stops at the end of a short name, so "ga" is compared as "ga" with "ga_" and passes.
    for (auto prefix : reservedPrefixes)
        if (name.substr(0, prefix.size()) == prefix)
            return subject + " uses the reserved prefix " + inQuotes(prefix);
    return std::nullopt;
}

// The size is a template parameter so that one search serves tables of different lengths. Matches
// are exact, including case.
template <std::size_t N> bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Values are measured in UTF-16 units, not bytes: "é" counts as one although UTF-8 stores it in
// two bytes, and an emoji outside the basic plane counts as two. A value exactly at the limit
// passes. The message leaves the value itself out, which matters because callers log the message
// as public text.
std::optional<std::string> checkLength(std::string_view what, std::string_view value,
                                       std::size_t maximumLength) {
    if (Foundation::String::utf16Count(value) > maximumLength)
        return std::string(what) + " is longer than " + std::to_string(maximumLength) + " characters";
    return std::nullopt;
}

} // namespace

std::optional<std::string> AnalyticsValidation::checkEventName(std::string_view name) {
    if (auto problem = checkName("Event name", name, maximumEventNameLength))
        return problem;
    // Names such as "app_update" satisfy every general rule and are caught only here.
    if (contains(reservedEventNames, name))
        return "Event name " + inQuotes(name) + " is reserved";
    return std::nullopt;
}

// Stops at the first problem. The object type is tested first because size() and items() also work
// on other JSON types: an array would otherwise be walked with its indexes as keys.
std::optional<std::string> AnalyticsValidation::checkParameters(const nlohmann::json& parameters) {
    if (!parameters.is_object())
        return std::string("Event parameters must be a dictionary");
    if (parameters.size() > maximumParameterCount)
        return "Event has " + std::to_string(parameters.size()) + " parameters; at most " +
               std::to_string(maximumParameterCount) + " are allowed";
    // nlohmann::json keeps its keys sorted, so with several bad parameters the one reported is the
    // first in key order, not the first the caller added.
    for (const auto& [key, value] : parameters.items()) {
        if (auto problem = checkName("Parameter name", key, maximumParameterNameLength))
            return problem;
        if (value.is_string()) {
            if (auto problem = checkLength("Value of parameter " + inQuotes(key),
                                           value.get_ref<const std::string&>(), maximumParameterValueLength))
                return problem;
        } else if (!value.is_number() && !value.is_boolean()) {
            // Booleans are let through along with numbers. Null, arrays and nested objects end up
            // here, so parameters stay one level deep.
            return "Value of parameter " + inQuotes(key) + " is neither text nor a number";
        }
    }
    return std::nullopt;
}

// The name is checked even when there is no value, so clearing a property obeys the same naming
// rules as setting it.
std::optional<std::string> AnalyticsValidation::checkUserProperty(std::string_view name,
                                                                  const std::optional<std::string>& value) {
    if (auto problem = checkName("User property name", name, maximumUserPropertyNameLength))
        return problem;
    if (contains(reservedUserPropertyNames, name))
        return "User property name " + inQuotes(name) + " is reserved";
    // An empty string is a value of length 0 and passes; it is not the same as a missing value.
    if (value)
        return checkLength("Value of user property " + inQuotes(name), *value,
                           maximumUserPropertyValueLength);
    return std::nullopt;
}

// Only the length is limited; an ID may contain any characters or be empty.
std::optional<std::string> AnalyticsValidation::checkUserID(const std::optional<std::string>& userID) {
    if (userID)
        return checkLength("User ID", *userID, maximumUserIDLength);
    return std::nullopt;
}

} // namespace FirebaseAnalytics
