#pragma once
// Sends each event to several engines, in the order given, one after the other. A list of one
// engine is a mistake in debug builds (use that engine directly); an empty list always is.

#include "Orvex/Core/AnalyticsEngine.h"

#include <memory>
#include <vector>

namespace Orvex {

class CompoundAnalyticsEngine final : public AnalyticsEngine {
public:
    explicit CompoundAnalyticsEngine(std::vector<std::shared_ptr<AnalyticsEngine>> engines);

    const std::vector<std::shared_ptr<AnalyticsEngine>>& engines() const { return engines_; }
    void track(const AnalyticsEvent& event) override;

private:
    const std::vector<std::shared_ptr<AnalyticsEngine>> engines_;
};

} // namespace Orvex
