/*
 * Answers the client's HTTP calls from a little shared state: one POST route leads to handle(),
 * which picks the operation from the X-Amz-Target header. Password sign-in and refresh both end in
 * tokens(), which replaces the one valid access token that GetUser and GlobalSignOut then check.
 * mutex_ guards the tokens and overrides, which tests and request handling share. holdMutex_
 * guards only the gate where requests wait, so a held request does not block a test that sets an
 * override.
 */
#include "FakeUserPool.h"

#include <nlohmann/json.hpp>

using nlohmann::json;
using TestSupport::TestResponse;

namespace {

constexpr const char* targetPrefix = "AWSCognitoIdentityProviderService.";

TestResponse serviceError(int status, const char* type, const char* message) {
    return TestResponse::json(status, json{{"__type", type}, {"message", message}}.dump());
}

} // namespace

FakeUserPool::FakeUserPool() {
    server_.route("POST", "/",
                  [this](const TestSupport::RecordedRequest& request) { return handle(request); });
}

// A request held in handle() waits without a time limit, so it is let go here even if the test did
// not do so.
FakeUserPool::~FakeUserPool() {
    releaseAnswers();
}

void FakeUserPool::holdAnswers() {
    std::lock_guard lock(holdMutex_);
    holding_ = true;
}

// The flag changes under the lock, so a request that has just checked it cannot miss the wake-up.
void FakeUserPool::releaseAnswers() {
    {
        std::lock_guard lock(holdMutex_);
        holding_ = false;
    }
    released_.notify_all();
}

UserPoolSignIn::UserPoolConfiguration FakeUserPool::configuration() const {
    return {*Foundation::URL::fromString(server_.url("/")), "us-east-1_TestPool", "test-app-client"};
}

std::vector<TestSupport::RecordedRequest> FakeUserPool::requests(const std::string& operation) const {
    std::vector<TestSupport::RecordedRequest> matching;
    for (auto& request : server_.requests())
        if (request.header("X-Amz-Target") == targetPrefix + operation)
            matching.push_back(request);
    return matching;
}

// An override skips initiateAuth(), so no token is issued and the numbering stays where it was.
void FakeUserPool::overrideInitiateAuth(std::optional<TestResponse> response) {
    std::lock_guard lock(mutex_);
    initiateAuthOverride_ = std::move(response);
}

void FakeUserPool::overrideGlobalSignOut(std::optional<TestResponse> response) {
    std::lock_guard lock(mutex_);
    globalSignOutOverride_ = std::move(response);
}

// The client still holds refresh-1, which no longer matches. The current access token stays valid.
void FakeUserPool::revokeRefreshToken() {
    std::lock_guard lock(mutex_);
    refreshToken_ = "revoked";
}

TestResponse FakeUserPool::handle(const TestSupport::RecordedRequest& request) {
    {
        std::unique_lock hold(holdMutex_);
        released_.wait(hold, [this] { return !holding_; });
    }
    // Taken after the gate, so an override set during a hold also applies to the held request.
    std::lock_guard lock(mutex_);
    if (request.header("Content-Type") != "application/x-amz-json-1.1")
        return serviceError(400, "SerializationException", "Wrong content type");
    auto body = json::parse(request.body, nullptr, false);
    auto target = request.header("X-Amz-Target").value_or("");
    if (target == std::string(targetPrefix) + "InitiateAuth")
        return initiateAuthOverride_ ? *initiateAuthOverride_ : initiateAuth(body);
    // A body without AccessToken reads as "", and accessToken_ is empty before the first sign-in
    // and after a global sign-out; the second test keeps the two from matching.
    const bool validAccess = body.value("AccessToken", "") == accessToken_ && !accessToken_.empty();
    if (target == std::string(targetPrefix) + "GetUser") {
        if (!validAccess)
            return serviceError(400, "NotAuthorizedException", "Access Token has been revoked");
        return TestResponse::json(200, R"({"Username": "alice", "MFAOptions": [], "UserAttributes": [
            {"Name": "sub", "Value": "7d1c-42"}, {"Name": "email", "Value": "alice@example.org"},
            {"Name": "custom:patientId", "Value": "P-1001"}]})");
    }
    if (target == std::string(targetPrefix) + "GlobalSignOut") {
        if (globalSignOutOverride_)
            return *globalSignOutOverride_;
        if (!validAccess)
            return serviceError(400, "NotAuthorizedException", "Access Token has been revoked");
        accessToken_.clear();
        refreshToken_ = "revoked";
        return TestResponse::json(200, "{}");
    }
    return serviceError(400, "UnknownOperationException", "");
}

// Runs with mutex_ already held by handle(), so it must not lock it again.
TestResponse FakeUserPool::initiateAuth(const json& body) {
    const auto flow = body.value("AuthFlow", "");
    const auto parameters = body.value("AuthParameters", json::object());
    if (body.value("ClientId", "") != "test-app-client")
        return serviceError(400, "ResourceNotFoundException", "User pool client does not exist.");
    if (flow == "USER_PASSWORD_AUTH") {
        if (parameters.value("USERNAME", "") != "alice")
            return serviceError(400, "UserNotFoundException", "User does not exist.");
        if (parameters.value("PASSWORD", "") != password)
            return serviceError(400, "NotAuthorizedException", "Incorrect username or password.");
        // Signing in makes refresh-1 good again after a revocation.
        refreshToken_ = "refresh-1";
        return tokens(true);
    }
    if (flow == "REFRESH_TOKEN_AUTH") {
        if (parameters.value("REFRESH_TOKEN", "") != refreshToken_)
            return serviceError(400, "NotAuthorizedException", "Invalid Refresh Token");
        return tokens(false);
    }
    return serviceError(400, "InvalidParameterException", "Unsupported flow");
}

TestResponse FakeUserPool::tokens(bool withRefreshToken) {
    // The first sign-in gives access-1 and id-1, a refresh after it access-2 and id-2.
    ++issued_;
    accessToken_ = "access-" + std::to_string(issued_);
    json result = {{"AccessToken", accessToken_},
                   {"ExpiresIn", 3600},
                   {"IdToken", "id-" + std::to_string(issued_)},
                   {"TokenType", "Bearer"}};
    if (withRefreshToken)
        result["RefreshToken"] = refreshToken_;
    return TestResponse::json(
        200, json{{"AuthenticationResult", result}, {"ChallengeParameters", json::object()}}.dump());
}
