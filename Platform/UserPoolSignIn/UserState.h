#pragma once
// Who the sign-in client holds: a signed-in user, nobody, or a user whose tokens the pool no
// longer accepts.

namespace UserPoolSignIn {

enum class UserState {
    signedIn,
    signedOut,
    // The pool refused the stored refresh token: the user has to sign in again.
    signedOutUserPoolsTokenInvalid,
    // Not initialised yet.
    unknown,
};

const char* rawValue(UserState state);

} // namespace UserPoolSignIn
