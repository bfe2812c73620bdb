#pragma once
// What the root coordinator needs of the user-pool sign-in client: initialise (which gives the
// kept user's state, or none) and sign out. The app uses the user-pool client's shared instance;
// tests put a scripted client behind this.

#include "UserPoolSignIn/UserState.h"

#include <functional>
#include <memory>
#include <optional>

namespace VantraCore {

class VTSignInClient {
public:
    // Runs on any thread; nothing when the client could not tell (its error is not passed on:
    // only the state decides).
    using UserStateHandler = std::function<void(std::optional<UserPoolSignIn::UserState> state)>;

    virtual ~VTSignInClient() = default;
    virtual void initialize(UserStateHandler handler) = 0;
    // Forgets the signed-in user at once.
    virtual void signOut() = 0;

    // The user-pool client's shared instance, looked up at each call (the app installs its own
    // configured client at launch).
    static std::shared_ptr<VTSignInClient> userPool();
};

} // namespace VantraCore
