#pragma once
// The sign-in client's one error type. Errors the user pool answers keep the protocol's type
// ("NotAuthorizedException") and message; the others say what went wrong on this side.

#include <stdexcept>
#include <string>

namespace UserPoolSignIn {

class Error : public std::runtime_error {
public:
    enum class Kind {
        // Answered by the user pool, by the type it names.
        notAuthorized,         // NotAuthorizedException: wrong password, refused or revoked token
        userNotFound,          // UserNotFoundException
        userNotConfirmed,      // UserNotConfirmedException
        passwordResetRequired, // PasswordResetRequiredException
        invalidParameter,      // InvalidParameterException
        invalidPassword,       // InvalidPasswordException
        tooManyRequests,       // TooManyRequestsException
        limitExceeded,         // LimitExceededException
        resourceNotFound,      // ResourceNotFoundException (unknown app client or pool)
        internalError,         // InternalErrorException
        unknown,               // another type: see type()
        // This side.
        challengeRequired,    // the pool asks for a step this client does not take (challenge name in the
                              // message)
        badResponse,          // an answer that is not the protocol's JSON, or an error status without a type
        network,              // no answer
        notSignedIn,          // the call needs a signed-in user
        invalidConfiguration, // no usable endpoint, pool id or app client id
        keychain,             // the tokens could not be kept or read
        userCancelled,        // the built-in sign-in screen was cancelled or taken away
    };

    Error(Kind kind, const std::string& message, std::string type = {})
        : std::runtime_error(message), kind_(kind), type_(std::move(type)) {}

    // An error answer: "__type" (with or without a "namespace#" prefix) and "message".
    static Error fromService(const std::string& type, const std::string& message);

    Kind kind() const { return kind_; }
    // The protocol's error type; empty for errors of this side.
    const std::string& type() const { return type_; }
    std::string message() const { return what(); }

private:
    Kind kind_;
    std::string type_;
};

} // namespace UserPoolSignIn
