/*
 * Reads the pool settings from the environment and judges whether settings are usable. The two
 * steps are separate: fromEnvironment does not call problem(), so its result still has to be
 * checked before use.
 */
#include "UserPoolSignIn/UserPoolConfiguration.h"

#include "Foundation/ProcessInfo.h"

namespace UserPoolSignIn {

std::string UserPoolConfiguration::problem() const {
    if (poolId.empty())
        return "The user pool id is missing.";
    if (appClientId.empty())
        return "The app client id is missing.";
    // An endpoint without a scheme counts as "" and is refused like any other that is not https;
    // plain http passes only for a loopback host.
    auto scheme = endpoint.scheme().value_or("");
    if (scheme == "https" || (scheme == "http" && endpoint.isLoopback()))
        return {};
    return "The user pool endpoint " + endpoint.absoluteString() + " is not https.";
}

std::optional<UserPoolConfiguration> UserPoolConfiguration::fromEnvironment() {
    auto& process = Foundation::ProcessInfo::processInfo();
    auto endpoint = process.environmentValue("VANTRA_USER_POOL_ENDPOINT");
    auto poolId = process.environmentValue("VANTRA_USER_POOL_ID");
    auto appClientId = process.environmentValue("VANTRA_USER_POOL_APP_CLIENT_ID");
    auto url = endpoint ? Foundation::URL::fromString(*endpoint) : std::nullopt;
    if (!url || !poolId || !appClientId)
        return std::nullopt;
    return UserPoolConfiguration{*url, *poolId, *appClientId};
}

} // namespace UserPoolSignIn
