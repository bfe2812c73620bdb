#pragma once
// The user-pool sign-in client: signs a user in with a user name and password, keeps the tokens
// in the keychain (never anywhere else), restores the user at the next launch, refreshes the
// tokens when they run out, reads the user's attributes and signs out. Every call returns at
// once; its callback runs later on the client's own serial queue, never on the main thread.
//
//     auto client = AWSMobileClient::shared();
//     client->initialize([](std::optional<UserState> state, std::optional<Error> error) { ... });
//     client->signIn(name, password, [](auto state, auto error) { ... });
//     client->showSignIn(navigationController, options, std::nullopt, [](auto state, auto error) { ... });
//     client->getUserAttributes([](auto attributes, auto error) { attributes->at("custom:patientId"); });
//     client->signOut();

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/DispatchQueue.h"
#include "UserPoolSignIn/Error.h"
#include "UserPoolSignIn/SessionStore.h"
#include "UserPoolSignIn/SignInUIOptions.h"
#include "UserPoolSignIn/Tokens.h"
#include "UserPoolSignIn/UserPoolConfiguration.h"
#include "UserPoolSignIn/UserPoolService.h"
#include "UserPoolSignIn/UserState.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace HTTPClient {
class Session;
}
namespace UIKit {
class UINavigationController;
}

namespace UserPoolSignIn {

class AWSMobileClient : public std::enable_shared_from_this<AWSMobileClient> {
public:
    using UserStateCallback = std::function<void(std::optional<UserState>, std::optional<Error>)>;
    using AttributesCallback =
        std::function<void(std::optional<std::map<std::string, std::string>>, std::optional<Error>)>;
    using TokensCallback = std::function<void(std::optional<Tokens>, std::optional<Error>)>;
    using SignOutCallback = std::function<void(std::optional<Error>)>;

    // Tokens this close to their expiry are refreshed before use.
    static constexpr Foundation::TimeInterval refreshMargin = 60;

    // The process's client (the platform's `default()`), configured from
    // UserPoolConfiguration::fromEnvironment() on first use.
    static std::shared_ptr<AWSMobileClient> shared();
    // Replaces the shared client (the app's own configuration, tests); nullptr: from the
    // environment again on next use.
    static void setShared(std::shared_ptr<AWSMobileClient> client);
    // Without a usable configuration every call fails with invalidConfiguration. Without a
    // session, one of its own.
    static std::shared_ptr<AWSMobileClient> make(std::optional<UserPoolConfiguration> configuration,
                                                 std::shared_ptr<HTTPClient::Session> session = nullptr);

    // Restores the user from the keychain: signedIn when tokens are kept (even expired ones: they
    // are refreshed on first use), else signedOut. A configuration or keychain problem gives the
    // error (with no state, or signedOut).
    void initialize(UserStateCallback callback);
    // The state now, on any thread; unknown before initialize or a sign-in.
    UserState currentUserState() const;
    bool isSignedIn() const { return currentUserState() == UserState::signedIn; }
    std::optional<std::string> username() const;

    // USER_PASSWORD_AUTH. Success: (signedIn, nil) with the tokens kept. Failure: (nil, error),
    // and whatever was kept before stays. The password is not kept or logged.
    void signIn(std::string username, std::string password, UserStateCallback callback);
    // Main thread. Pushes the built-in sign-in screen on `navigationController` (animated); the
    // callback runs once on the client's queue: (signedIn, nil) once the user has signed in and
    // the screen has gone, (signedOut, userCancelled) when it is cancelled or taken away. Hosted
    // web options, no navigation controller or no configuration fail at once, showing nothing.
    void showSignIn(const std::shared_ptr<UIKit::UINavigationController>& navigationController,
                    SignInUIOptions signInUIOptions, std::optional<HostedUIOptions> hostedUIOptions,
                    UserStateCallback completionHandler);
    // GetUser, refreshing the tokens first when they run out: every attribute by name.
    void getUserAttributes(AttributesCallback callback);
    // The current tokens, refreshed first when they run out.
    void getTokens(TokensCallback callback);
    // Forgets the user at once (state signedOut, tokens removed from the keychain), then asks the
    // pool to revoke the tokens (GlobalSignOut); the callback, if any, hears how that went.
    void signOut(SignOutCallback callback = nullptr);

private:
    AWSMobileClient(std::optional<UserPoolConfiguration> configuration,
                    std::shared_ptr<HTTPClient::Session> session);

    // On the queue: the kept session with tokens fit for use; throws Error.
    StoredSession validSession();
    // Keeps `session` unless a sign-out came after `generation` was read; throws Error (keychain).
    void commit(const StoredSession& session, unsigned generation);
    // Runs `work` on the queue, or fails `failure` with invalidConfiguration when unconfigured.
    void enqueue(std::function<void()> work, std::function<void(const Error&)> failure);

    const std::optional<UserPoolConfiguration> configuration_;
    std::string configurationProblem_;
    std::optional<UserPoolService> service_;
    std::optional<SessionStore> store_;
    Foundation::DispatchQueue queue_;

    mutable Foundation::Mutex mutex_;
    UserState state_ VT_GUARDED_BY(mutex_) = UserState::unknown;
    std::optional<StoredSession> session_ VT_GUARDED_BY(mutex_);
    // Counts sign-outs, so a sign-in or refresh that was under way cannot bring the user back.
    unsigned generation_ VT_GUARDED_BY(mutex_) = 0;
};

} // namespace UserPoolSignIn
