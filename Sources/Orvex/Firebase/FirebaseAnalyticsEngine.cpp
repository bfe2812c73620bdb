/*
 * Sets up a Firebase app when the engine is made, then translates each tracked event into an SDK
 * call. The constructor keeps a copy of the mappings, but the set-up parameters are used once and
 * not stored. Only screen views look in the mappings; user properties and other events go out
 * under their own names.
 */
#include "Orvex/Firebase/FirebaseAnalyticsEngine.h"

#include "FirebaseAnalytics/Error.h"
#include "FirebaseAnalytics/FIRAnalytics.h"
#include "FirebaseAnalytics/FIRApp.h"
#include "OSLog/Logger.h"

using namespace FirebaseAnalytics;
using Orvex::AnalyticsEvent;

namespace OrvexFirebase {

namespace {

void configureApp(const FirebaseAnalyticsConfiguration::ConfigureParameters& parameters) {
    using Parameters = FirebaseAnalyticsConfiguration::ConfigureParameters;
    if (const auto* plain = std::get_if<Parameters::Options>(&parameters.value)) {
        // The check comes first because Firebase refuses to configure the same app twice, and
        // several engines may share one.
        if (!FIRApp::defaultApp())
            FIRApp::configure(plain->options);
    } else if (const auto* named = std::get_if<Parameters::NameAndOptions>(&parameters.value)) {
        if (!FIRApp::appNamed(named->name))
            FIRApp::configure(named->name, named->options);
    } else if (!FIRApp::defaultApp()) {
        FIRApp::configure();
    }
}

} // namespace

FirebaseAnalyticsEngine::FirebaseAnalyticsEngine(const FirebaseAnalyticsConfiguration& configuration)
    : mappings_(configuration.mappings) {
    // An SDK error ends here, so the engine still gets made; exceptions of other types leave the
    // constructor.
    try {
        configureApp(configuration.parameters);
    } catch (const FirebaseAnalytics::Error& error) {
        static const OSLog::Logger logger("com.orvex.Core", "Analytics");
        logger.error("Firebase app not set up: %{public}s", {std::string(error.what())});
    }
}

void FirebaseAnalyticsEngine::track(const AnalyticsEvent& event) {
    if (const auto* view = std::get_if<AnalyticsEvent::ScreenView>(&event.value())) {
        const auto found = mappings_.find(AnalyticsEvent::screenViewKey);
        // Refers to the map's entry or the shared default without copying; both outlive the call.
        const auto& mapping =
            found != mappings_.end() ? found->second : FirebaseEventMapping::defaultScreenView();
        FIRAnalytics::logEvent(mapping.name, nlohmann::json{{mapping.topLevelKey, view->screenName}});
    } else if (const auto* property = std::get_if<AnalyticsEvent::UserProperty>(&event.value())) {
        // The SDK call takes the value first, then the name.
        FIRAnalytics::setUserProperty(property->value, property->name);
    } else if (const auto* e = std::get_if<AnalyticsEvent::Event>(&event.value())) {
        FIRAnalytics::logEvent(e->name, e->parameters);
    }
}

} // namespace OrvexFirebase
