/*
 * Runs AWSMobileClient against a FakeUserPool and checks sign-in, restoring, token refresh,
 * sign-out and configuration errors. The fixture gives its tests a new pool and a virtual clock;
 * its helpers start an asynchronous client call, block until the callback has run and hand back
 * the result, so a test reads as a plain sequence. Results are judged from three sides: the
 * client's state, the requests the pool recorded and the session text in the keychain. A second
 * client made from the same configuration plays the next launch. Clients are initialized before
 * they sign in, except where an unusable configuration is under test.
 */
#include "FakeUserPool.h"
#include "Foundation/Testing/LogCapture.h"
#include "Foundation/Testing/VirtualClock.h"
#include "Foundation/Thread.h"
#include "Security/KeychainStore.h"
#include "Security/SecItem.h"
#include "TestSupport/TemporaryDirectory.h"
#include "UserPoolSignIn/AWSMobileClient.h"

#include <chrono>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace UserPoolSignIn;
using nlohmann::json;
using TestSupport::TestResponse;

namespace {

// Waits for a two-value callback, and checks it came on the client's thread, not the main one.
template <class A, class B> class Awaited {
public:
    // The lambda owns a share of the promise, so a callback that comes after get() gave up still
    // writes to live memory. It may run only once, as a second set_value throws.
    std::function<void(A, B)> callback() {
        return [promise = promise_](A a, B b) {
            EXPECT_FALSE(Foundation::Thread::isMainThread());
            promise->set_value({std::move(a), std::move(b)});
        };
    }
    // Blocks the test thread until the callback has run; if it already has, the promise kept the
    // value. Call it once per object, since a promise hands out its future a single time.
    std::pair<A, B> get() {
        auto future = promise_->get_future();
        // Giving up after 20 seconds turns a lost callback into a failed test instead of a run
        // that hangs.
        if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
            throw std::runtime_error("no callback");
        return future.get();
    }

private:
    std::shared_ptr<std::promise<std::pair<A, B>>> promise_ =
        std::make_shared<std::promise<std::pair<A, B>>>();
};

using StateResult = std::pair<std::optional<UserState>, std::optional<Error>>;
// "signedIn", or what went wrong instead.
std::string describe(const StateResult& result) {
    // The error wins when both are set, as happens when a damaged keychain yields signedOut
    // together with an error.
    if (result.second)
        return std::string("error: ") + result.second->what();
    return result.first ? Foundation::rawValue(*result.first) : "no state";
}
std::string describe(const std::optional<Error>& error) {
    return error ? error->what() : "no error";
}

using AttributesResult = std::pair<std::optional<std::map<std::string, std::string>>, std::optional<Error>>;

class AWSMobileClientTest : public ::testing::Test {
protected:
    std::shared_ptr<AWSMobileClient> makeClient() { return AWSMobileClient::make(pool.configuration()); }

    static StateResult initialize(AWSMobileClient& client) {
        Awaited<std::optional<UserState>, std::optional<Error>> result;
        client.initialize(result.callback());
        return result.get();
    }
    static StateResult signIn(AWSMobileClient& client, const std::string& user, const std::string& password) {
        Awaited<std::optional<UserState>, std::optional<Error>> result;
        client.signIn(user, password, result.callback());
        return result.get();
    }
    static AttributesResult attributes(AWSMobileClient& client) {
        Awaited<std::optional<std::map<std::string, std::string>>, std::optional<Error>> result;
        client.getUserAttributes(result.callback());
        return result.get();
    }
    // The sign-out callback carries one value, so Awaited, made for two, does not fit. The thread
    // check is left out here too; the sign-out test makes its own. This wait has no time limit.
    static std::optional<Error> signOut(AWSMobileClient& client) {
        auto promise = std::make_shared<std::promise<std::optional<Error>>>();
        client.signOut([promise](std::optional<Error> error) { promise->set_value(std::move(error)); });
        return promise->get_future().get();
    }
    // Folds a failure into the returned text, so a comparison with "access-1" prints the reason
    // when it does not match.
    static std::string accessToken(AWSMobileClient& client) {
        Awaited<std::optional<Tokens>, std::optional<Error>> result;
        client.getTokens(result.callback());
        auto [tokens, error] = result.get();
        return tokens ? tokens->accessToken : "error: " + std::string(error ? error->what() : "none");
    }
    // What the keychain holds for the client's session, as text ("" when nothing).
    std::string keptSession() const {
        Security::CFTypeRef result;
        // The service name comes from a SessionStore built with the same pool id and app client id
        // as the client under test. The query then reads the keychain directly, so it shows what
        // was stored and not what the client remembers.
        SessionStore store(pool.configuration().poolId, pool.configuration().appClientId);
        Security::SecItemCopyMatching({{Security::kSecClass, Security::kSecClassGenericPassword},
                                       {Security::kSecAttrService, store.service()},
                                       {Security::kSecReturnData, true}},
                                      &result);
        return result.data() ? result.data()->toString() : "";
    }

    // Members are built in this order and destroyed in reverse: the clock has to exist before the
    // override that takes it, and the override is in place before the pool and the clients.
    std::shared_ptr<Foundation::VirtualClock> clock = std::make_shared<Foundation::VirtualClock>();
    Foundation::ScopedClockOverride clockOverride{clock};
    FakeUserPool pool;
};

} // namespace

TEST_F(AWSMobileClientTest, SignsInKeepsTheTokensAndRestoresTheUser) {
    Foundation::LogCapture capture;
    auto client = makeClient();
    // The state stays unknown until initialize() has looked for a kept session; as there is none
    // yet, it becomes signedOut.
    EXPECT_EQ(client->currentUserState(), UserState::unknown);
    EXPECT_EQ(describe(initialize(*client)), "signedOut");

    auto [state, error] = signIn(*client, "alice", FakeUserPool::password);
    ASSERT_FALSE(error) << error->what();
    EXPECT_EQ(state, UserState::signedIn);
    EXPECT_TRUE(client->isSignedIn());
    EXPECT_EQ(client->username(), "alice");

    auto request = pool.requests("InitiateAuth").at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.header("Content-Type"), "application/x-amz-json-1.1");
    // Parsed JSON is compared, so the order of keys does not matter, while a missing or additional
    // key fails the test.
    EXPECT_EQ(json::parse(request.body),
              (json{{"AuthFlow", "USER_PASSWORD_AUTH"},
                    {"ClientId", "test-app-client"},
                    {"AuthParameters", {{"USERNAME", "alice"}, {"PASSWORD", FakeUserPool::password}}}}));

    auto [values, attributesError] = attributes(*client);
    ASSERT_TRUE(values) << attributesError->what();
    EXPECT_EQ(values->at("custom:patientId"), "P-1001");
    EXPECT_EQ(values->at("email"), "alice@example.org");
    // The pool numbers its tokens from 1, so the single sign-in so far gives access-1.
    EXPECT_EQ(json::parse(pool.requests("GetUser").at(0).body), (json{{"AccessToken", "access-1"}}));

    // The session lives in the keychain, without the password; the log never saw it either.
    auto kept = json::parse(keptSession());
    EXPECT_EQ(kept["accessToken"], "access-1");
    EXPECT_EQ(kept["refreshToken"], "refresh-1");
    EXPECT_EQ(keptSession().find(FakeUserPool::password), std::string::npos);
    for (const auto& message : capture.messages())
        EXPECT_EQ(message.find(FakeUserPool::password), std::string::npos) << message;

    // A new client (the next launch) finds the user without asking the pool again.
    auto relaunched = makeClient();
    EXPECT_EQ(describe(initialize(*relaunched)), "signedIn");
    EXPECT_EQ(relaunched->username(), "alice");
    // The restored token also has to be the right one: the pool accepts only the last access token
    // it issued.
    EXPECT_EQ(attributes(*relaunched).first->at("custom:patientId"), "P-1001");
    // Still the one request from the first sign-in, so restoring neither signed in again nor
    // refreshed.
    EXPECT_EQ(pool.requests("InitiateAuth").size(), 1u);
}

// A keychain that cannot be read must not look the same as a user who never signed in: the state
// is signedOut in both cases, but here an error comes with it and is logged.
TEST_F(AWSMobileClientTest, ADamagedKeychainIsNamedPlainlyWhenRestoringTheUser) {
    // The test ruins the keychain file, so it works in a folder of its own, set up before the
    // first client stores a session.
    TestSupport::ScopedDataFolder folder;
    auto client = makeClient();
    initialize(*client);
    ASSERT_FALSE(signIn(*client, "alice", FakeUserPool::password).second);
    // The shared store is closed first, so the next client has to open the file afresh and meets
    // the damage; an open store might still serve what it had read.
    Security::KeychainStore::shared().close();
    const auto store = folder.path() / "keychain.sqlite3";
    // Opening with trunc and dropping the stream at once leaves a file of zero bytes.
    std::ofstream(store, std::ios::trunc);

    Foundation::LogCapture capture;
    auto [state, error] = initialize(*makeClient());
    EXPECT_EQ(state, UserState::signedOut);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Error::Kind::keychain);
    EXPECT_TRUE(capture.contains(
        "Restoring the user failed: The sign-in session could not be read: " + store.string() + " is empty"))
        << capture.messages().at(0);
    // The path in the message has to be readable, not masked, while the access token must not show
    // up in the log.
    EXPECT_FALSE(capture.contains("<private>"));
    EXPECT_FALSE(capture.contains("access-1"));
    // The failed restore leaves the damaged file as it found it; no new store was written over it.
    EXPECT_EQ(std::filesystem::file_size(store), 0u);
    // Closed again while the folder is still there, because the store is shared and `folder` is
    // destroyed when the test ends.
    Security::KeychainStore::shared().close();
}

// Signs in once, then lets further sign-ins fail in the ways the table lists. A failure has to
// give an error and no state, and must leave the first session untouched in memory and in the
// keychain.
TEST_F(AWSMobileClientTest, SignInFailuresReachTheCallerAndKeepWhatWasStored) {
    auto client = makeClient();
    initialize(*client);
    ASSERT_EQ(signIn(*client, "alice", FakeUserPool::password).first, UserState::signedIn);
    const std::string stored = keptSession();

    // `type` is the service's exception name, empty where the failure carries none. `message` only
    // has to occur somewhere in the error's text.
    struct Case {
        const char* name;
        std::optional<TestResponse> answer; // nil: the pool's own answer
        const char* user;
        const char* password;
        Error::Kind kind;
        const char* type;
        const char* message;
    };
    using K = Error::Kind;
    // The kind follows the __type in the body, once a prefix up to '#' is cut off: a 500 with
    // InternalErrorException is internalError, while a 502 with an HTML page is badResponse and
    // names the status. A type without a kind of its own becomes unknown but keeps its name, and a
    // missing message is replaced by the type name. Status 200 alone is no success: a challenge or
    // an absent token is an error too.
    const Case cases[] = {
        {"wrong password", std::nullopt, "alice", "wrong", K::notAuthorized, "NotAuthorizedException",
         "Incorrect username or password."},
        {"unknown user", std::nullopt, "mallory", "x", K::userNotFound, "UserNotFoundException",
         "User does not exist."},
        {"namespaced type",
         TestResponse::json(
             400, R"({"__type": "com.amazonaws.cognito.identity.idp.model#UserNotConfirmedException",
                                     "message": "User is not confirmed."})"),
         "alice", "x", K::userNotConfirmed, "UserNotConfirmedException", "User is not confirmed."},
        {"throttled", TestResponse::json(400, R"({"__type": "TooManyRequestsException"})"), "alice", "x",
         K::tooManyRequests, "TooManyRequestsException", "TooManyRequestsException"},
        {"new type", TestResponse::json(400, R"({"__type": "CodeMismatchException", "message": "m"})"),
         "alice", "x", K::unknown, "CodeMismatchException", "m"},
        {"server fault",
         TestResponse::json(500, R"({"__type": "InternalErrorException", "message": "boom"})"), "alice", "x",
         K::internalError, "InternalErrorException", "boom"},
        {"server page", TestResponse::text(502, "<html>Bad gateway</html>", "text/html"), "alice", "x",
         K::badResponse, "", "with status 502"},
        {"bad request without JSON", TestResponse::json(400, ""), "alice", "x", K::badResponse, "",
         "with status 400"},
        {"not JSON", TestResponse::json(200, "{\"AuthenticationResult\":"), "alice", "x", K::badResponse, "",
         "not JSON"},
        {"challenge",
         TestResponse::json(200, R"({"ChallengeName": "NEW_PASSWORD_REQUIRED", "Session": "s"})"), "alice",
         "x", K::challengeRequired, "", "NEW_PASSWORD_REQUIRED"},
        {"missing tokens",
         TestResponse::json(200, R"({"AuthenticationResult": {"AccessToken": "a", "ExpiresIn": 60}})"),
         "alice", "x", K::badResponse, "", "without IdToken"},
        {"no refresh token",
         TestResponse::json(
             200, R"({"AuthenticationResult": {"AccessToken": "a", "IdToken": "i", "ExpiresIn": 60}})"),
         "alice", "x", K::badResponse, "", "without RefreshToken"},
        {"dropped", TestResponse::dropped(), "alice", "x", K::network, "", "could not be reached"},
    };
    for (const auto& test : cases) {
        // Set anew for each case: an empty answer lifts the override of the case before, so cases
        // do not affect one another.
        pool.overrideInitiateAuth(test.answer);
        auto [state, error] = signIn(*client, test.user, test.password);
        EXPECT_EQ(state, std::nullopt) << test.name;
        ASSERT_TRUE(error) << test.name;
        EXPECT_EQ(error->kind(), test.kind) << test.name << ": " << error->what();
        EXPECT_EQ(error->type(), test.type) << test.name;
        EXPECT_NE(error->message().find(test.message), std::string::npos)
            << test.name << ": " << error->what();
    }
    EXPECT_TRUE(client->isSignedIn());
    // The whole text is compared, so a rewrite of any part of the session would show.
    EXPECT_EQ(keptSession(), stored);
}

TEST_F(AWSMobileClientTest, RefreshesTokensThatRunOut) {
    auto client = makeClient();
    initialize(*client);
    signIn(*client, "alice", FakeUserPool::password);
    EXPECT_EQ(accessToken(*client), "access-1");

    // Tokens live 3600 seconds. Advancing by 3600 - refreshMargin + 1 leaves refreshMargin - 1
    // seconds, just inside the margin, so the next call has to refresh before it asks for the
    // attributes.
    clock->advance(3600 - AWSMobileClient::refreshMargin + 1);
    ASSERT_TRUE(attributes(*client).first);
    // Index 0 is the password sign-in, index 1 the refresh.
    auto refresh = pool.requests("InitiateAuth").at(1);
    EXPECT_EQ(json::parse(refresh.body), (json{{"AuthFlow", "REFRESH_TOKEN_AUTH"},
                                               {"ClientId", "test-app-client"},
                                               {"AuthParameters", {{"REFRESH_TOKEN", "refresh-1"}}}}));
    EXPECT_EQ(json::parse(pool.requests("GetUser").back().body)["AccessToken"], "access-2");
    // The refreshed tokens are kept, with the refresh token the pool did not send again.
    auto relaunched = makeClient();
    initialize(*relaunched);
    // Getting access-3 here would mean the new client had refreshed again instead of using the
    // kept tokens.
    EXPECT_EQ(accessToken(*relaunched), "access-2");
    EXPECT_EQ(json::parse(keptSession())["refreshToken"], "refresh-1");

    // A server fault leaves the session for the next try; a refused refresh token ends it.
    clock->advance(3600);
    // access-2 was issued with 3600 seconds to live and the clock has now moved on by just that
    // much, so the next call needs a refresh and meets this 500.
    pool.overrideInitiateAuth(
        TestResponse::json(500, R"({"__type": "InternalErrorException", "message": "x"})"));
    EXPECT_EQ(attributes(*client).second->kind(), Error::Kind::internalError);
    EXPECT_TRUE(client->isSignedIn());
    // The override has to go first, or the 500 would hide the pool's own refusal of refresh-1.
    pool.overrideInitiateAuth(std::nullopt);
    pool.revokeRefreshToken();
    auto [values, error] = attributes(*client);
    EXPECT_FALSE(values);
    EXPECT_EQ(error->kind(), Error::Kind::notAuthorized);
    // A refused refresh has a state of its own, distinct from signedOut. The kept session is wiped
    // with it, and a later call fails as notSignedIn.
    EXPECT_EQ(client->currentUserState(), UserState::signedOutUserPoolsTokenInvalid);
    EXPECT_EQ(keptSession(), "");
    EXPECT_EQ(attributes(*client).second->kind(), Error::Kind::notSignedIn);
}

TEST_F(AWSMobileClientTest, SignOutForgetsTheUserAtOnceAndRevokesTheTokens) {
    auto client = makeClient();
    initialize(*client);
    signIn(*client, "alice", FakeUserPool::password);

    auto promise = std::make_shared<std::promise<std::optional<Error>>>();
    client->signOut([promise](std::optional<Error> error) {
        EXPECT_FALSE(Foundation::Thread::isMainThread());
        promise->set_value(std::move(error));
    });
    // Checked before the future is awaited: signOut() forgets the user before it returns, while
    // the revocation may still be under way.
    EXPECT_EQ(client->currentUserState(), UserState::signedOut);
    EXPECT_EQ(client->username(), std::nullopt);
    EXPECT_EQ(keptSession(), "");
    EXPECT_EQ(describe(promise->get_future().get()), "no error");
    // The session was already erased, yet the revocation carries access-1, so the client has to
    // hold on to that token for this request.
    EXPECT_EQ(json::parse(pool.requests("GlobalSignOut").at(0).body), (json{{"AccessToken", "access-1"}}));

    EXPECT_EQ(initialize(*makeClient()).first, UserState::signedOut);
    EXPECT_EQ(attributes(*client).second->kind(), Error::Kind::notSignedIn);

    // The pool refusing to revoke is reported; the user is gone all the same. Expired tokens are
    // refreshed first so the revocation can be accepted.
    signIn(*client, "alice", FakeUserPool::password);
    // 4000 seconds exceed the 3600 that access-2 lives. The new sign-in made refresh-1 valid
    // again, so the refresh succeeds and the 500 below answers only the revocation.
    clock->advance(4000);
    pool.overrideGlobalSignOut(
        TestResponse::json(500, R"({"__type": "InternalErrorException", "message": "x"})"));
    auto error = signOut(*client);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Error::Kind::internalError);
    EXPECT_FALSE(client->isSignedIn());
    // The last InitiateAuth is the refresh and not the sign-in before it.
    EXPECT_EQ(pool.requests("InitiateAuth").back().body.find("REFRESH_TOKEN_AUTH") != std::string::npos,
              true);
    EXPECT_EQ(describe(signOut(*client)), "no error"); // nobody left to sign out
}

// Needs no fixture, since no pool takes part: the refusal comes from the configuration itself.
// Awaited still checks that it arrives off the main thread.
TEST(AWSMobileClient, UnusableConfigurationsFailEveryCall) {
    auto endpoint = [](const char* text) { return *Foundation::URL::fromString(text); };
    // The text beside each configuration only has to occur in the error's message. The first case
    // has no configuration at all.
    const std::pair<std::optional<UserPoolConfiguration>, const char*> cases[] = {
        {std::nullopt, "not configured"},
        {UserPoolConfiguration{endpoint("http://cognito.example.org/"), "pool", "client"}, "is not https"},
        // A DNS name that starts like a loopback address is not this machine.
        {UserPoolConfiguration{endpoint("http://127.evil.example/"), "pool", "client"}, "is not https"},
        {UserPoolConfiguration{endpoint("https://cognito.example.org/"), "", "client"}, "pool id is missing"},
        {UserPoolConfiguration{endpoint("https://cognito.example.org/"), "pool", ""},
         "app client id is missing"},
    };
    for (const auto& [configuration, message] : cases) {
        auto client = AWSMobileClient::make(configuration);
        Awaited<std::optional<UserState>, std::optional<Error>> result;
        client->signIn("alice", "pw", result.callback());
        auto [state, error] = result.get();
        EXPECT_EQ(state, std::nullopt);
        ASSERT_TRUE(error) << message;
        EXPECT_EQ(error->kind(), Error::Kind::invalidConfiguration);
        EXPECT_NE(error->message().find(message), std::string::npos) << error->what();
    }
    EXPECT_EQ(UserPoolConfiguration({endpoint("http://127.0.0.1:8080/"), "p", "c"}).problem(), "");
    EXPECT_EQ(UserPoolConfiguration({endpoint("http://[::1]:8080/"), "p", "c"}).problem(), "");
    EXPECT_EQ(
        UserPoolConfiguration({endpoint("https://cognito-idp.us-east-1.amazonaws.com/"), "p", "c"}).problem(),
        "");
}

// Environment variables belong to the whole process, so the test sets or unsets all three itself
// and removes them at the end.
TEST(UserPoolConfiguration, ReadsTheEnvironment) {
    ::setenv("VANTRA_USER_POOL_ENDPOINT", "http://127.0.0.1:9000/", 1);
    ::setenv("VANTRA_USER_POOL_ID", "us-east-1_Sandbox", 1);
    ::unsetenv("VANTRA_USER_POOL_APP_CLIENT_ID");
    // Two variables out of three are not enough: the result is empty and not half filled.
    EXPECT_EQ(UserPoolConfiguration::fromEnvironment(), std::nullopt);
    ::setenv("VANTRA_USER_POOL_APP_CLIENT_ID", "sandbox-client", 1);
    auto configuration = UserPoolConfiguration::fromEnvironment();
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->endpoint.absoluteString(), "http://127.0.0.1:9000/");
    EXPECT_EQ(configuration->poolId, "us-east-1_Sandbox");
    EXPECT_EQ(configuration->appClientId, "sandbox-client");
    ::setenv("VANTRA_USER_POOL_ENDPOINT", "not a url", 1);
    // An endpoint that does not parse counts like a missing one, even with both ids present.
    EXPECT_EQ(UserPoolConfiguration::fromEnvironment(), std::nullopt);
    for (const char* name :
         {"VANTRA_USER_POOL_ENDPOINT", "VANTRA_USER_POOL_ID", "VANTRA_USER_POOL_APP_CLIENT_ID"})
        ::unsetenv(name);
}
