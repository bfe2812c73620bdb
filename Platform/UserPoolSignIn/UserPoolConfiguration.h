#pragma once
// Which user pool the sign-in client talks to: the region's endpoint, the pool and the app
// client. Tokens and passwords only travel over https, except to this machine (a local sandbox).

#include "Foundation/URL.h"

#include <optional>
#include <string>

namespace UserPoolSignIn {

struct UserPoolConfiguration {
    Foundation::URL endpoint; // "https://cognito-idp.us-east-1.amazonaws.com/"
    std::string poolId;       // "us-east-1_AbCdEf123"
    std::string appClientId;

    // Empty when usable; otherwise why not (no id, not https to another machine).
    std::string problem() const;

    // From VANTRA_USER_POOL_ENDPOINT, VANTRA_USER_POOL_ID and VANTRA_USER_POOL_APP_CLIENT_ID; nil
    // when any is missing or the endpoint is no URL.
    static std::optional<UserPoolConfiguration> fromEnvironment();
};

} // namespace UserPoolSignIn
