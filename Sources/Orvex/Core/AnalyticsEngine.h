#pragma once
// A destination for analytics events. `track` records one event in the engine's own way, on the
// caller's thread, and reports nothing back.

#include "Orvex/Core/AnalyticsEvent.h"

namespace Orvex {

class AnalyticsEngine {
public:
    virtual ~AnalyticsEngine() = default;
    virtual void track(const AnalyticsEvent& event) = 0;
};

} // namespace Orvex
