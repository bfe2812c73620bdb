#pragma once
// A local user pool speaking the sign-in protocol for one user, "alice", whose attributes include
// "custom:patientId". It issues numbered access tokens, honours refresh and global sign-out, and
// can be told to answer the next InitiateAuth or GlobalSignOut with something else, or to hold
// its answers until released.

#include "TestSupport/TestServer.h"
#include "UserPoolSignIn/UserPoolConfiguration.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

class FakeUserPool {
public:
    static constexpr const char* password = "correct horse battery";

    FakeUserPool();
    ~FakeUserPool();

    UserPoolSignIn::UserPoolConfiguration configuration() const;
    // Requests whose X-Amz-Target names `operation` ("InitiateAuth").
    std::vector<TestSupport::RecordedRequest> requests(const std::string& operation) const;

    // Every later InitiateAuth (or GlobalSignOut) gets `response`; nil: the protocol again.
    void overrideInitiateAuth(std::optional<TestSupport::TestResponse> response);
    void overrideGlobalSignOut(std::optional<TestSupport::TestResponse> response);
    // The refresh token stops being accepted, as after a revocation elsewhere.
    void revokeRefreshToken();
    // Requests wait for their answer until released (a call stays in progress meanwhile).
    void holdAnswers();
    void releaseAnswers();

private:
    TestSupport::TestResponse handle(const TestSupport::RecordedRequest& request);
    TestSupport::TestResponse initiateAuth(const nlohmann::json& body);
    TestSupport::TestResponse tokens(bool withRefreshToken);

    TestSupport::TestServer server_;
    mutable std::mutex mutex_;
    int issued_ = 0;
    std::string accessToken_;
    std::string refreshToken_ = "refresh-1";
    std::optional<TestSupport::TestResponse> initiateAuthOverride_, globalSignOutOverride_;
    std::mutex holdMutex_;
    std::condition_variable released_;
    bool holding_ = false;
};
