#pragma once
// Writes each event to the unified log at debug level (subsystem "com.orvex.Core", category
// "Analytics"). Names are public; user-property values and event parameters are private, so
// stored logs never hold them unredacted.

#include "OSLog/Logger.h"
#include "Orvex/Core/AnalyticsEngine.h"

namespace Orvex {

class LoggerAnalyticsEngine final : public AnalyticsEngine {
public:
    void track(const AnalyticsEvent& event) override;

private:
    OSLog::Logger logger_{"com.orvex.Core", "Analytics"};
};

} // namespace Orvex
