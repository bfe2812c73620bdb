#pragma once
// The user pool's JSON protocol: each call is a POST of an "application/x-amz-json-1.1" body to
// the pool's endpoint, with the operation in "X-Amz-Target" ("AWSCognitoIdentityProviderService.
// InitiateAuth"). Error answers carry {"__type": ..., "message": ...}. Blocking: worker threads only.

#include "UserPoolSignIn/UserPoolConfiguration.h"

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace HTTPClient {
class Session;
}

namespace UserPoolSignIn {

class UserPoolService {
public:
    struct AuthenticationResult {
        std::string accessToken;
        std::string idToken;
        std::optional<std::string> refreshToken; // not sent again by a refresh
        std::int64_t expiresIn = 0;              // seconds
    };
    struct User {
        std::string username;
        std::map<std::string, std::string> attributes; // "sub", "email", "custom:patientId", ...
    };

    UserPoolService(UserPoolConfiguration configuration, std::shared_ptr<HTTPClient::Session> session);

    // InitiateAuth with USER_PASSWORD_AUTH; the copies of the password made here are erased once
    // sent. A challenge in the answer is Error challengeRequired. All calls throw Error.
    AuthenticationResult initiatePasswordAuth(const std::string& username, const std::string& password) const;
    // InitiateAuth with REFRESH_TOKEN_AUTH.
    AuthenticationResult refresh(const std::string& refreshToken) const;
    User getUser(const std::string& accessToken) const;
    // Revokes every token of the user.
    void globalSignOut(const std::string& accessToken) const;

private:
    // Sends one operation; gives the answer's JSON object, or throws Error.
    nlohmann::json call(const char* operation, std::string body) const;
    AuthenticationResult initiateAuth(std::string body) const;

    UserPoolConfiguration configuration_;
    std::shared_ptr<HTTPClient::Session> session_;
};

} // namespace UserPoolSignIn
