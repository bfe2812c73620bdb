/*
 * Holds the process-wide current environment in one atomic and answers the settings of any
 * environment. The value accessors take the environment as a parameter and do not look at the
 * current one, so callers pass currentEnvironment() when they want that. Addresses and credentials
 * come from the shared EnvironmentSettings, while the options file name and the display name are
 * chosen here by a switch.
 */
#include "VantraCore/NetworkServices/Helpers/Environment.h"

#include "Foundation/UserDefaults.h"
#include "VantraCore/Main/Constants/VTPlistInfo.h"
#include "VantraCore/Modules/Environment/VTEnvironmenntListTypeConstants.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/Utilities/Storage/UserDefaultsExtensions.h"

#include <atomic>

namespace VantraCore {

namespace {

// A function-local static is initialised once, on the first call, even when several threads arrive
// together. It also keeps the user defaults and the Info.plist from being read during static
// initialisation.
std::atomic<Environment>& current() {
    static std::atomic<Environment> value{environmentFromSettings()};
    return value;
}

// The reference points into the shared settings object; the accessors below return a copy of the
// string, not the reference.
const EnvironmentValues& values(Environment environment) {
    return EnvironmentSettings::shared()->values(rawValue(environment));
}

} // namespace

Environment environmentFromSettings() {
    if (auto stored = environment(Foundation::UserDefaults::standard()))
        return fromRawValue<Environment>(*stored).value_or(Environment::prod);
    return fromRawValue<Environment>(value(VTPlistInfo::environment)).value_or(Environment::prod);
}

Environment currentEnvironment() {
    return current().load();
}

void setCurrentEnvironment(Environment environment) {
    current().store(environment);
}

// The first of these accessors to run loads the settings files, and the process ends there if they
// are invalid.
std::string epicBaseURL(Environment environment) {
    return values(environment).epicBaseURL;
}
std::string hapiBaseURL(Environment environment) {
    return values(environment).hapiBaseURL;
}
std::string vtwsBaseURL(Environment environment) {
    return values(environment).vtwsBaseURL;
}
std::string vtwsTenantId(Environment environment) {
    return values(environment).vtwsTenantId;
}
std::string vtwsClientUserName(Environment environment) {
    return values(environment).vtwsClientUserName;
}
std::string vtwsClientPassword(Environment environment) {
    return values(environment).vtwsClientPassword;
}
std::string epicClientId(Environment environment) {
    return values(environment).epicClientId;
}
std::string redirectUrl(Environment environment) {
    return values(environment).redirectUrl;
}
std::string googleMapsBaseUrl(Environment environment) {
    return values(environment).googleMapsBaseUrl;
}
std::string googleAPIKey(Environment environment) {
    return values(environment).googleAPIKey;
}
std::string caFile(Environment environment) {
    return values(environment).caFile;
}
std::string mapsBaseUrl(Environment environment) {
    return values(environment).mapsBaseUrl;
}

std::string firebasePlist(Environment environment) {
    switch (environment) {
    case Environment::prod:
        return "GoogleService-Info";
    case Environment::dev:
        return "GoogleService-Info-dev";
    case Environment::stage:
        return "GoogleService-Info-stage";
    }
    return "GoogleService-Info";
}

std::string display(Environment environment) {
    switch (environment) {
    case Environment::prod:
        return localized(VTEnvironmenntListTypeConstants::prod);
    case Environment::dev:
        return localized(VTEnvironmenntListTypeConstants::dev);
    case Environment::stage:
        return localized(VTEnvironmenntListTypeConstants::test);
    }
    return localized(VTEnvironmenntListTypeConstants::prod);
}

} // namespace VantraCore
