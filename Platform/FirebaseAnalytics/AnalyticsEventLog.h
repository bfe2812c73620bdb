#pragma once
// Appends records to the analytics event log, one JSON line each. A line is written whole or
// not at all: a failed write is cut back off, so earlier lines stay readable.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace FirebaseAnalytics {

class AnalyticsEventLog {
public:
    // "<data folder>/analytics-events.jsonl".
    static std::filesystem::path file();
    // Any thread; calls are serialised. Throws std::system_error when the line cannot be written.
    static void append(const nlohmann::ordered_json& record);
};

} // namespace FirebaseAnalytics
