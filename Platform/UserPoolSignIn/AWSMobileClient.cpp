/*
 * Keeps one user's session in memory and in the store, and talks to the user pool for it. Requests
 * go through enqueue to a serial queue, where they run one after another and call back without
 * holding mutex_. The mutex guards the state, the session and a sign-out counter, which callers on
 * other threads read or change directly. Work that waits on the network notes the counter first,
 * and commit refuses its result if a sign-out has happened since.
 */
#include "UserPoolSignIn/AWSMobileClient.h"

#include "Foundation/Thread.h"
#include "HTTPClient/Session.h"
#include "OSLog/Logger.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "UserPoolSignIn/SecureErase.h"
#include "UserPoolSignIn/SignInViewController.h"

namespace UserPoolSignIn {

namespace {

const OSLog::Logger& logger() {
    static const OSLog::Logger log("UserPoolSignIn", "client");
    return log;
}

// Logs the service's error type openly, or the word "error" when there is none, but marks the
// message private, as it may hold user details.
void report(const char* operation, const Error& error) {
    // A keychain failure names the store file and the problem, never a token: shown in full.
    if (error.kind() == Error::Kind::keychain) {
        logger().error("%{public}s failed: %{public}s", {operation, error.what()});
        return;
    }
    logger().error("%{public}s failed: %{public}s %{private}s",
                   {operation, error.type().empty() ? std::string("error") : error.type(), error.what()});
}

// Pairs the shared client with its own lock, so replacing it does not involve any client's mutex_.
struct SharedClient {
    Foundation::Mutex mutex;
    std::shared_ptr<AWSMobileClient> client VT_GUARDED_BY(mutex);
};

SharedClient& sharedClient() {
    static SharedClient shared;
    return shared;
}

Error notSignedIn() {
    return Error(Error::Kind::notSignedIn, "No user is signed in.");
}

} // namespace

std::shared_ptr<AWSMobileClient> AWSMobileClient::shared() {
    auto& shared = sharedClient();
    // Held while the client is made, so two threads asking at once get the same one.
    Foundation::MutexLock lock(shared.mutex);
    if (!shared.client)
        shared.client = make(UserPoolConfiguration::fromEnvironment());
    return shared.client;
}

// Whoever already holds the previous client keeps it; only later calls to shared see the new one.
void AWSMobileClient::setShared(std::shared_ptr<AWSMobileClient> client) {
    auto& shared = sharedClient();
    Foundation::MutexLock lock(shared.mutex);
    shared.client = std::move(client);
}

std::shared_ptr<AWSMobileClient> AWSMobileClient::make(std::optional<UserPoolConfiguration> configuration,
                                                       std::shared_ptr<HTTPClient::Session> session) {
    // The constructor is private, which rules out std::make_shared. The client must be owned by a
    // shared_ptr, because enqueue and showSignIn call shared_from_this.
    return std::shared_ptr<AWSMobileClient>(
        new AWSMobileClient(std::move(configuration), std::move(session)));
}

AWSMobileClient::AWSMobileClient(std::optional<UserPoolConfiguration> configuration,
                                 std::shared_ptr<HTTPClient::Session> session)
    : configuration_(std::move(configuration)), queue_("com.vantra.UserPoolSignIn") {
    configurationProblem_ = configuration_ ? configuration_->problem() : "The user pool is not configured.";
    // An empty problem means the configuration is usable. Otherwise service_ and store_ stay
    // empty, and the empty service_ is what enqueue and showSignIn test.
    if (!configurationProblem_.empty()) {
        logger().error("%{public}s", {configurationProblem_});
        return;
    }
    service_.emplace(*configuration_, session ? std::move(session) : HTTPClient::Session::make());
    store_.emplace(configuration_->poolId, configuration_->appClientId);
}

void AWSMobileClient::enqueue(std::function<void()> work, std::function<void(const Error&)> failure) {
    if (!service_) {
        // Failing through the queue keeps the promise that a callback does not run inside the call
        // that was given it.
        queue_.async([failure = std::move(failure), problem = configurationProblem_] {
            failure(Error(Error::Kind::invalidConfiguration, problem));
        });
        return;
    }
    // The client stays alive until the work is done.
    queue_.async([self = shared_from_this(), work = std::move(work)] { work(); });
}

// Loads the store on the queue without the lock and takes mutex_ just to publish the result. A
// load that fails leaves the state signedOut, so it does not stay unknown.
void AWSMobileClient::initialize(UserStateCallback callback) {
    enqueue(
        [this, callback] {
            std::optional<StoredSession> stored;
            try {
                stored = store_->load();
            } catch (const Error& error) {
                report("Restoring the user", error);
                {
                    Foundation::MutexLock lock(mutex_);
                    state_ = UserState::signedOut;
                }
                callback(UserState::signedOut, error);
                return;
            }
            UserState state;
            {
                Foundation::MutexLock lock(mutex_);
                session_ = std::move(stored);
                state = state_ = session_ ? UserState::signedIn : UserState::signedOut;
            }
            callback(state, std::nullopt);
        },
        [callback](const Error& error) { callback(std::nullopt, error); });
}

UserState AWSMobileClient::currentUserState() const {
    Foundation::MutexLock lock(mutex_);
    return state_;
}

std::optional<std::string> AWSMobileClient::username() const {
    Foundation::MutexLock lock(mutex_);
    return session_ ? std::optional(session_->username) : std::nullopt;
}

void AWSMobileClient::signIn(std::string username, std::string password, UserStateCallback callback) {
    unsigned generation;
    {
        Foundation::MutexLock lock(mutex_);
        // Read when signIn is called, not when the work runs, so a sign-out made while the work
        // still waits counts as well. With 0 read here and signOut raising the counter to 1,
        // commit throws and the callback gets notSignedIn.
        generation = generation_;
    }
    SecretText secret(password);
    auto work = [this, username, secret = std::move(secret), callback, generation] {
        try {
            auto result = service_->initiatePasswordAuth(username, secret.text());
            // The service gives a lifetime in seconds, stored as a point in time: 3600 becomes an
            // hour from now, which still holds after a restart.
            commit({username, Tokens{result.idToken, result.accessToken, *result.refreshToken,
                                     Foundation::Date::now() + static_cast<double>(result.expiresIn)}},
                   generation);
        } catch (const Error& error) {
            report("Sign-in", error);
            callback(std::nullopt, error);
            return;
        }
        // Outside the try, so an Error thrown by the callback is not taken for a failed sign-in.
        callback(UserState::signedIn, std::nullopt);
    };
    enqueue(std::move(work), [callback](const Error& error) { callback(std::nullopt, error); });
}

void AWSMobileClient::showSignIn(const std::shared_ptr<UIKit::UINavigationController>& navigationController,
                                 SignInUIOptions signInUIOptions,
                                 std::optional<HostedUIOptions> hostedUIOptions,
                                 UserStateCallback completionHandler) {
    Foundation::dispatchPreconditionOnMain();
    auto fail = [this, completionHandler](Error error) {
        queue_.async(
            [completionHandler, error = std::move(error)] { completionHandler(std::nullopt, error); });
    };
    // These checks come before anything is pushed, and the first that fails decides the error.
    if (!service_)
        return fail(Error(Error::Kind::invalidConfiguration, configurationProblem_));
    if (hostedUIOptions)
        return fail(Error(Error::Kind::invalidParameter, "The hosted sign-in pages are not offered."));
    if (!navigationController)
        return fail(Error(Error::Kind::invalidParameter, "No navigation controller to show the sign-in on."));

    // Holds the client, and with it the queue, for as long as the screen may still report. The
    // result is passed on to the queue, so the handler does not run on the thread the screen
    // finishes on.
    auto finish = [self = shared_from_this(), completionHandler](std::optional<UserState> state,
                                                                 std::optional<Error> error) {
        self->queue_.async(
            [completionHandler, state, error = std::move(error)] { completionHandler(state, error); });
    };
    navigationController->pushViewController(
        UIKit::make<SignInViewController>(shared_from_this(), std::move(signInUIOptions), std::move(finish)),
        true);
}

// The counter check, the save and the update share one lock, so signOut falls wholly before or
// wholly after them. Saving comes first: if it throws, the session and state in memory are
// unchanged.
void AWSMobileClient::commit(const StoredSession& session, unsigned generation) {
    Foundation::MutexLock lock(mutex_);
    if (generation != generation_)
        throw notSignedIn();
    store_->save(session);
    session_ = session;
    state_ = UserState::signedIn;
}

// Works on a copy, so the lock is not held during the network request and currentUserState does
// not have to wait for it. As callers run on the serial queue, two refreshes do not overlap: the
// second caller finds the tokens the first one stored.
StoredSession AWSMobileClient::validSession() {
    StoredSession session;
    unsigned generation;
    {
        Foundation::MutexLock lock(mutex_);
        if (!session_)
            throw notSignedIn();
        session = *session_;
        generation = generation_;
    }
    // With a margin of 60, a token with 61 s left is returned as it is, while one with exactly 60
    // s or less is refreshed.
    if (session.tokens.expiration.timeIntervalSinceNow() > refreshMargin)
        return session;
    try {
        auto result = service_->refresh(session.tokens.refreshToken);
        session.tokens.accessToken = result.accessToken;
        session.tokens.idToken = result.idToken;
        // The answer may carry no new refresh token, in which case the old one stays in use.
        if (result.refreshToken)
            session.tokens.refreshToken = *result.refreshToken;
        session.tokens.expiration = Foundation::Date::now() + static_cast<double>(result.expiresIn);
    } catch (const Error& error) {
        report("Refreshing the tokens", error);
        // A refused refresh token will never work again: the user has to sign in anew. Any other
        // failure (no answer, a server fault) keeps the session for the next try.
        if (error.kind() == Error::Kind::notAuthorized) {
            Foundation::MutexLock lock(mutex_);
            // After a sign-out in the meantime the state is already signedOut and must not be
            // replaced by the token-invalid one.
            if (generation == generation_) {
                session_.reset();
                state_ = UserState::signedOutUserPoolsTokenInvalid;
                try {
                    store_->remove();
                } catch (const Error& removal) {
                    // Only reported, so that the caller still gets the refusal itself from the
                    // rethrow below.
                    report("Removing the refused tokens", removal);
                }
            }
        }
        throw;
    }
    // Throws notSignedIn if the user signed out during the refresh, so the new tokens are neither
    // kept nor handed out.
    commit(session, generation);
    return session;
}

void AWSMobileClient::getUserAttributes(AttributesCallback callback) {
    enqueue(
        [this, callback] {
            std::map<std::string, std::string> attributes;
            try {
                // validSession may itself go to the network first; its errors reach the same
                // handler as those of getUser.
                attributes = service_->getUser(validSession().tokens.accessToken).attributes;
            } catch (const Error& error) {
                report("Reading the user's attributes", error);
                callback(std::nullopt, error);
                return;
            }
            callback(std::move(attributes), std::nullopt);
        },
        [callback](const Error& error) { callback(std::nullopt, error); });
}

void AWSMobileClient::getTokens(TokensCallback callback) {
    enqueue(
        [this, callback] {
            std::optional<Tokens> tokens;
            try {
                tokens = validSession().tokens;
            } catch (const Error& error) {
                // Not reported here, as validSession has already logged a failed refresh.
                callback(std::nullopt, error);
                return;
            }
            callback(std::move(tokens), std::nullopt);
        },
        [callback](const Error& error) { callback(std::nullopt, error); });
}

// The local part runs on the calling thread, so the user is signed out when this returns, even if
// the queue is busy or the network is down. Just the revocation is queued.
void AWSMobileClient::signOut(SignOutCallback callback) {
    std::optional<StoredSession> previous;
    std::optional<Error> localFailure;
    {
        Foundation::MutexLock lock(mutex_);
        previous = std::move(session_);
        // A moved-from optional still counts as holding a value, so without the reset username and
        // validSession would see a hollow session.
        session_.reset();
        // Raised under the same lock that clears the session, so a commit waiting for the lock
        // finds the new value and gives up.
        ++generation_;
        state_ = UserState::signedOut;
        try {
            // Without a usable configuration there is no store to empty.
            if (store_)
                store_->remove();
        } catch (const Error& error) {
            report("Removing the tokens", error);
            localFailure = error;
        }
    }
    enqueue(
        [this, previous, localFailure, callback] {
            std::optional<Error> outcome = localFailure;
            // With nobody signed in there is nothing to revoke, and the callback hears only of a
            // local failure.
            if (previous) {
                try {
                    // Revoking needs an access token the pool still accepts.
                    auto accessToken = previous->tokens.accessToken;
                    // Goes to the service directly: validSession would throw, as the session is
                    // already gone. The fresh token is used for this one request and not stored.
                    if (previous->tokens.expiration.timeIntervalSinceNow() <= refreshMargin)
                        accessToken = service_->refresh(previous->tokens.refreshToken).accessToken;
                    service_->globalSignOut(accessToken);
                } catch (const Error& error) {
                    report("Signing out of the user pool", error);
                    // A failure to remove the local tokens takes precedence over a failed
                    // revocation, which is then just logged.
                    if (!outcome)
                        outcome = error;
                }
            }
            if (callback)
                callback(outcome);
        },
        [callback](const Error& error) {
            if (callback)
                callback(error);
        });
}

} // namespace UserPoolSignIn
