#pragma once
// The deployment environment, one of which is current for the whole process. Every server
// address, the OAuth redirect and client id, the backend's credentials, the places API key and
// the analytics options file are read through it (values from EnvironmentSettings), each time a
// request is built, so a change of environment applies to the next request.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <string>

namespace VantraCore {

enum class Environment { prod, dev, stage };

template <> struct RawValues<Environment> {
    static constexpr std::pair<Environment, std::string_view> cases[] = {
        {Environment::prod, "prod"},
        {Environment::dev, "dev"},
        {Environment::stage, "stage"},
    };
};

// `Environment.current`: chosen on first use (read or assignment) by `environmentFromSettings()`;
// safe from any thread.
Environment currentEnvironment();
// Replaces the current environment in memory only; the caller stores the choice itself.
void setCurrentEnvironment(Environment environment);

// The choice made on first use: the stored user default "environment" when there is one, else
// the Info.plist value "environment" (missing: fatal); text that names no environment gives prod.
Environment environmentFromSettings();

std::string epicBaseURL(Environment environment);
std::string hapiBaseURL(Environment environment);
std::string vtwsBaseURL(Environment environment);
std::string vtwsTenantId(Environment environment);
std::string vtwsClientUserName(Environment environment);
std::string vtwsClientPassword(Environment environment);
std::string epicClientId(Environment environment);
std::string redirectUrl(Environment environment);
std::string googleMapsBaseUrl(Environment environment);
std::string googleAPIKey(Environment environment);
// The extra certificate authority file to trust; empty when the environment names none.
std::string caFile(Environment environment);
// The maps service that opens directions links ("https://maps.apple.com"); empty when none.
std::string mapsBaseUrl(Environment environment);

// The analytics options file's name, without its "plist" extension.
std::string firebasePlist(Environment environment);
// The environment's localised name.
std::string display(Environment environment);

} // namespace VantraCore
