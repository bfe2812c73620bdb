#pragma once
// The SDK's rules for what it records: each check gives the problem as text, or nothing when
// the input is acceptable.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace FirebaseAnalytics {

struct AnalyticsValidation {
    static constexpr std::size_t maximumEventNameLength = 40;
    static constexpr std::size_t maximumParameterNameLength = 40;
    static constexpr std::size_t maximumParameterCount = 25;
    static constexpr std::size_t maximumParameterValueLength = 100;
    static constexpr std::size_t maximumUserPropertyNameLength = 24;
    static constexpr std::size_t maximumUserPropertyValueLength = 36;
    static constexpr std::size_t maximumUserIDLength = 256;

    static std::optional<std::string> checkEventName(std::string_view name);
    // `parameters` must be an object of at most 25 entries with valid names and text (at most
    // 100 characters) or number values.
    static std::optional<std::string> checkParameters(const nlohmann::json& parameters);
    static std::optional<std::string> checkUserProperty(std::string_view name,
                                                        const std::optional<std::string>& value);
    static std::optional<std::string> checkUserID(const std::optional<std::string>& userID);
};

} // namespace FirebaseAnalytics
