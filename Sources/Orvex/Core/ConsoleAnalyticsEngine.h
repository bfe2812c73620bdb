#pragma once
// Prints each event as one line, e.g. "[Analytics] Screen view: Home", through the app's print
// output. For development builds.

#include "Orvex/Core/AnalyticsEngine.h"

#include <string>

namespace Orvex {

class ConsoleAnalyticsEngine final : public AnalyticsEngine {
public:
    const std::string category = "Analytics";

    void track(const AnalyticsEvent& event) override;
    // The line `track` prints.
    std::string line(const AnalyticsEvent& event) const;
};

} // namespace Orvex
