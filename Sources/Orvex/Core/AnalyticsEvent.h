#pragma once
// What the app wants recorded, independent of where it goes: a screen view, a user property, or
// a named event with optional parameters.
//
//     engine->track(AnalyticsEvent::screenView("Home"));
//     engine->track(AnalyticsEvent::event("booking_started", nlohmann::json{{"step", 1}}));

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

namespace Orvex {

class AnalyticsEvent {
public:
    // Names of the kinds, for engines that map events by kind.
    static constexpr const char* screenViewKey = "screenView";
    static constexpr const char* userPropertyKey = "userProperty";
    static constexpr const char* eventKey = "event";

    struct ScreenView {
        std::string screenName;
    };
    struct UserProperty {
        std::string name;
        std::string value;
    };
    struct Event {
        std::string name;
        std::optional<nlohmann::json> parameters; // an object of text keys
    };

    static AnalyticsEvent screenView(std::string screenName) { return {ScreenView{std::move(screenName)}}; }
    static AnalyticsEvent userProperty(std::string name, std::string value) {
        return {UserProperty{std::move(name), std::move(value)}};
    }
    static AnalyticsEvent event(std::string name, std::optional<nlohmann::json> parameters = std::nullopt) {
        return {Event{std::move(name), std::move(parameters)}};
    }

    const std::variant<ScreenView, UserProperty, Event>& value() const { return value_; }

private:
    AnalyticsEvent(std::variant<ScreenView, UserProperty, Event> value) : value_(std::move(value)) {}
    std::variant<ScreenView, UserProperty, Event> value_;
};

} // namespace Orvex
