#pragma once
// The analytics entry point: events with parameters, user properties and the user id, checked
// against the SDK's naming and size rules. Nothing leaves the device: each accepted call is
// appended as one JSON line to the event log in the data folder and written to the debug log;
// a refused call is logged as an error and not recorded. Any thread; calls before the default
// app is configured are dropped with an error.
//
// Event log lines ("<data folder>/analytics-events.jsonl", mode 0600):
//     {"timestamp":1797359400.0,"kind":"event","name":"screenView","parameters":{"screenName":"Home"}}
//     {"timestamp":...,"kind":"userProperty","name":"clinic","value":"North"}     (value null: cleared)
//     {"timestamp":...,"kind":"userID","value":"u-42"}                           (value null: cleared)

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace FirebaseAnalytics {

// The SDK's screen-view event and its parameters.
inline constexpr const char* kFIREventScreenView = "screen_view";
inline constexpr const char* kFIRParameterScreenName = "screen_name";
inline constexpr const char* kFIRParameterScreenClass = "screen_class";

class FIRAnalytics {
public:
    // `logEventWithName:parameters:`. Parameters: an object whose values are text or numbers.
    static void logEvent(const std::string& name,
                         const std::optional<nlohmann::json>& parameters = std::nullopt);
    // `setUserPropertyString:forName:` (value first); a nil value clears the property.
    static void setUserProperty(const std::optional<std::string>& value, const std::string& name);
    // `setUserID:`; nil clears it.
    static void setUserID(const std::optional<std::string>& userID);

    static std::filesystem::path eventLogFile();
};

using Analytics = FIRAnalytics;

} // namespace FirebaseAnalytics
