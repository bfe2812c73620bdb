/*
 * Maps each sign-in state to its text name; the unknown state and any value outside the enum both
 * come out as "unknown".
 */
#include "UserPoolSignIn/UserState.h"

namespace UserPoolSignIn {

const char* rawValue(UserState state) {
    switch (state) {
    case UserState::signedIn:
        return "signedIn";
    case UserState::signedOut:
        return "signedOut";
    case UserState::signedOutUserPoolsTokenInvalid:
        return "signedOutUserPoolsTokenInvalid";
    case UserState::unknown:
        break;
    }
    return "unknown";
}

} // namespace UserPoolSignIn
