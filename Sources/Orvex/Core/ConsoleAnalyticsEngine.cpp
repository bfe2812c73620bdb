/*
 * Turns each kind of analytics event into one line of text and prints it. `track` adds nothing to
 * what `line` returns, so the printed text can be had without printing.
 */
#include "Orvex/Core/ConsoleAnalyticsEngine.h"

#include "Foundation/Print.h"

namespace Orvex {

namespace {

// Merges the lambdas' call operators into one overload set, so a kind of event without a matching
// handler fails to compile.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

std::string ConsoleAnalyticsEngine::line(const AnalyticsEvent& event) const {
    const auto prefix = "[" + category + "] ";
    return std::visit(
        Overloaded{
            [&](const AnalyticsEvent::ScreenView& e) { return prefix + "Screen view: " + e.screenName; },
            [&](const AnalyticsEvent::UserProperty& e) {
                return prefix + "User property: " + e.name + " = " + e.value;
            },
            [&](const AnalyticsEvent::Event& e) {
                return prefix + "Event: " + e.name + (e.parameters ? ", " + e.parameters->dump() : "");
            },
        },
        event.value());
}

void ConsoleAnalyticsEngine::track(const AnalyticsEvent& event) {
    Foundation::print({line(event)});
}

} // namespace Orvex
