#include "UserPoolSignIn/UserPoolConfiguration.h"

#include "Foundation/ProcessInfo.h"

namespace UserPoolSignIn {

namespace {

bool isLoopback(const std::optional<std::string>& host) {
    return host && (*host == "localhost" || *host == "::1" || host->rfind("127.", 0) == 0);
}

} // namespace

std::string UserPoolConfiguration::problem() const {
    if (poolId.empty())
        return "The user pool id is missing.";
    if (appClientId.empty())
        return "The app client id is missing.";
    auto scheme = endpoint.scheme().value_or("");
    if (scheme == "https" || (scheme == "http" && isLoopback(endpoint.host())))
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
