/*
 * Reads the app name and options out of the set-up variant and provides one shared default
 * configuration.
 */
#include "Orvex/Firebase/FirebaseAnalyticsConfiguration.h"

namespace OrvexFirebase {

std::optional<std::string> FirebaseAnalyticsConfiguration::name() const {
    if (const auto* named = std::get_if<ConfigureParameters::NameAndOptions>(&parameters.value))
        return named->name;
    return std::nullopt;
}

// Null stands both for `none` and for a null pointer stored in either other kind; only the variant
// tells them apart.
std::shared_ptr<const FirebaseAnalytics::FIROptions> FirebaseAnalyticsConfiguration::options() const {
    if (const auto* named = std::get_if<ConfigureParameters::NameAndOptions>(&parameters.value))
        return named->options;
    if (const auto* plain = std::get_if<ConfigureParameters::Options>(&parameters.value))
        return plain->options;
    return nullptr;
}

const FirebaseAnalyticsConfiguration& FirebaseAnalyticsConfiguration::default_() {
    // Built on the first call; later calls return the same object.
    static const FirebaseAnalyticsConfiguration configuration;
    return configuration;
}

} // namespace OrvexFirebase
