/*
 * Writes an event to the debug log, picking the format by the kind of event held. The kinds are
 * tried in turn, so one that no branch names would be dropped without a compile error.
 */
#include "Orvex/Core/LoggerAnalyticsEngine.h"

namespace Orvex {

void LoggerAnalyticsEngine::track(const AnalyticsEvent& event) {
    // The parameters' text is only built when the entry would be written.
    if (!logger_.isDebugEnabled())
        return;
    if (const auto* view = std::get_if<AnalyticsEvent::ScreenView>(&event.value())) {
        logger_.debug("Screen view: %{public}s", {view->screenName});
    } else if (const auto* property = std::get_if<AnalyticsEvent::UserProperty>(&event.value())) {
        // Arguments fill the placeholders in order; swapping them would make the value public.
        logger_.debug("User property: %{public}s = %{private}s", {property->name, property->value});
    } else if (const auto* e = std::get_if<AnalyticsEvent::Event>(&event.value())) {
        if (e->parameters)
            logger_.debug("Event: %{public}s, %{private}s", {e->name, e->parameters->dump()});
        else
            logger_.debug("Event: %{public}s", {e->name});
    }
}

} // namespace Orvex
