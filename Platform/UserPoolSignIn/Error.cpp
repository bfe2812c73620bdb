/*
 * Turns the error type and message sent by the user pool into an Error. The bare type name is cut
 * out and looked up in a fixed table, and a name not found there gives kind unknown but is still
 * kept in the Error.
 */
#include "UserPoolSignIn/Error.h"

#include <array>
#include <utility>

namespace UserPoolSignIn {

Error Error::fromService(const std::string& type, const std::string& message) {
    static constexpr std::array<std::pair<const char*, Kind>, 10> kinds = {{
        {"NotAuthorizedException", Kind::notAuthorized},
        {"UserNotFoundException", Kind::userNotFound},
        {"UserNotConfirmedException", Kind::userNotConfirmed},
        {"PasswordResetRequiredException", Kind::passwordResetRequired},
        {"InvalidParameterException", Kind::invalidParameter},
        {"InvalidPasswordException", Kind::invalidPassword},
        {"TooManyRequestsException", Kind::tooManyRequests},
        {"LimitExceededException", Kind::limitExceeded},
        {"ResourceNotFoundException", Kind::resourceNotFound},
        {"InternalErrorException", Kind::internalError},
    }};
    // "com.amazonaws.cognito#UserNotFoundException" and "UserNotFoundException:" name the same type.
    std::string name = type.substr(type.find('#') == std::string::npos ? 0 : type.find('#') + 1);
    // Cuts any suffix from the colon on; without a colon the whole name stays.
    // "a#LimitExceededException:b" ends as "LimitExceededException".
    name = name.substr(0, name.find(':'));
    // Names must match exactly, case included.
    for (const auto& [typeName, kind] : kinds)
        if (name == typeName)
            return Error(kind, message.empty() ? name : message, name);
    return Error(Kind::unknown, message.empty() ? name : message, name);
}

} // namespace UserPoolSignIn
