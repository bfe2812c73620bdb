#pragma once
// Who the sign-in client holds: a signed-in user, nobody, or a user whose tokens the pool no
// longer accepts.

#include "Foundation/RawRepresentable.h"

namespace UserPoolSignIn {

enum class UserState {
    signedIn,
    signedOut,
    // The pool refused the stored refresh token: the user has to sign in again.
    signedOutUserPoolsTokenInvalid,
    // Not initialised yet.
    unknown,
};

} // namespace UserPoolSignIn

template <> struct Foundation::RawValues<UserPoolSignIn::UserState> {
    using State = UserPoolSignIn::UserState;
    static constexpr std::pair<State, std::string_view> cases[] = {
        {State::signedIn, "signedIn"},
        {State::signedOut, "signedOut"},
        {State::signedOutUserPoolsTokenInvalid, "signedOutUserPoolsTokenInvalid"},
        {State::unknown, "unknown"},
    };
};
