/*
 * Passes each event on to several engines, in list order and on the caller's thread.
 */
#include "Orvex/Core/CompoundAnalyticsEngine.h"

#include "Foundation/FatalError.h"

#include <algorithm>

namespace Orvex {

CompoundAnalyticsEngine::CompoundAnalyticsEngine(std::vector<std::shared_ptr<AnalyticsEngine>> engines)
    : engines_(std::move(engines)) {
    Foundation::precondition(!engines_.empty(), "No analytics engines");
#ifndef NDEBUG
    // Debug builds only; with NDEBUG defined, a list of one is accepted.
    if (engines_.size() == 1)
        Foundation::fatalError(
            "If you only have a single analytics engine, you should just use that directly.");
#endif
    // Checked once here, so `track` can call each engine without a null test.
    Foundation::precondition(
        std::all_of(engines_.begin(), engines_.end(), [](const auto& e) { return e != nullptr; }),
        "An analytics engine in the list is missing");
}

void CompoundAnalyticsEngine::track(const AnalyticsEvent& event) {
    for (const auto& engine : engines_)
        engine->track(event);
}

} // namespace Orvex
