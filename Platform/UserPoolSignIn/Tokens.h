#pragma once
// The signed-in user's tokens as the user pool issued them, and when the access and id
// tokens stop being accepted.

#include "Foundation/Date.h"

#include <string>

namespace UserPoolSignIn {

struct Tokens {
    std::string idToken;
    std::string accessToken;
    std::string refreshToken;
    Foundation::Date expiration;
};

} // namespace UserPoolSignIn
