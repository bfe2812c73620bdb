// Which failed requests the token interceptor sends again, against a local server: what the
// server received and what the caller heard.

#include "AppTestSupport/NetworkTestSupport.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "HTTPClient/Request.h"
#include "HTTPClient/Session.h"
#include "TestSupport/RawServer.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"

#include <future>

using namespace VantraCore;
using TestSupport::TestResponse;

namespace {

class RequestInterceptorTest : public NetworkTestSupport::NetworkTest {
protected:
    RequestInterceptorTest() {
        keychain->removeAllKeys();
        VTNetworkManager::shared()->setInterceptor(interceptor);
        interceptor->inner->setSignOutHandler([this](VTSignInSession::Generation) { ++signOuts; });
        VantraCoreServices::shared().signInSession().begin();
    }
    ~RequestInterceptorTest() override {
        VTNetworkManager::shared()->setInterceptor(nullptr);
        keychain->removeAllKeys();
    }

    Foundation::URLRequest request(const std::string& url, const std::string& method = "GET") {
        Foundation::URLRequest request(*Foundation::URL::fromString(url));
        request.setHTTPMethod(method);
        return request;
    }

    // Runs `call` on a worker thread, moving the clock past each retry delay it waits on; the
    // status of the error it ended with (0 when it succeeded).
    int finish(std::function<Foundation::Data()> call) {
        auto result = std::async(std::launch::async, std::move(call));
        auto ready = [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
        while (!ready()) {
            EXPECT_TRUE(
                Foundation::RunLoop::main().runUntil([&] { return ready() || clock->pendingTimers() > 0; }));
            if (clock->pendingTimers() > 0)
                clock->advance(2.0);
        }
        try {
            result.get();
            return 0;
        } catch (const HTTPClient::Error& error) {
            if (error.isTimeout())
                return 408;
            return error.responseCode().value_or(-1);
        }
    }

    std::shared_ptr<Foundation::VirtualClock> clock = std::make_shared<Foundation::VirtualClock>();
    Foundation::ScopedClockOverride clockOverride{clock};
    std::shared_ptr<VTKeychainWrapper> keychain = VTKeychainWrapper::current();
    std::shared_ptr<NetworkTestSupport::ClosingTokenInterceptor> interceptor =
        std::make_shared<NetworkTestSupport::ClosingTokenInterceptor>();
    int signOuts = 0;
};

} // namespace

// A refusal of the request itself is not sent again: a cancellation refused with 409 is
// reported, not resent and accepted in silence. A server's own failure, a time-out answer and
// too many requests are worth one more try, for idempotent requests only.
TEST_F(RequestInterceptorTest, OnlyFailuresThatMayPassAreSentAgain) {
    struct Case {
        std::string method, path;
        std::vector<TestResponse> answers;
        std::size_t received;
        int heard; // the caller's status; 0 for success
    };
    const auto ok = TestResponse::json(200, "{}");
    const Case cases[] = {
        {"PUT", "/fhir/Appointment/1", {TestResponse::json(409, "{}")}, 1, 409},
        {"DELETE", "/appointments/1", {TestResponse::json(400, "{}")}, 1, 400},
        {"GET", "/appointments", {TestResponse::json(404, "{}")}, 1, 404},
        {"GET", "/ehr/api/FHIR/R4/Patient/1", {TestResponse::json(403, "{}")}, 1, 403},
        {"PUT", "/fhir/Appointment/2", {TestResponse::json(500, "{}"), ok}, 2, 0},
        {"GET", "/slots", {TestResponse::json(408, "{}"), ok}, 2, 0},
        {"GET", "/locations", {TestResponse::json(429, "{}"), ok}, 2, 0},
        {"GET", "/fhir/Practitioner", {TestResponse::json(503, "{}")}, 2, 503},
        {"POST", "/book", {TestResponse::json(429, "{}"), ok}, 1, 429},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.path);
        server.answerInSequence(c.method, c.path, c.answers);
        EXPECT_EQ(finish([&] { return send(request(server.url(c.path), c.method)); }), c.heard);
        EXPECT_EQ(server.requestCount(c.path), c.received);
    }
    // The EHR's 403 had no retry to fail, so nobody was signed out.
    Foundation::RunLoop::main().drain();
    EXPECT_EQ(signOuts, 0);
}

// A request that timed out after it went out whole is reported at once: the server may have
// acted on it, and waiting as long again would only delay the same message. One that timed out
// before anything of it went out (a handshake that never ended) is tried once more.
TEST_F(RequestInterceptorTest, ATimeoutIsRetriedOnlyWhenNothingWentOut) {
    HTTPClient::SessionConfiguration configuration;
    configuration.timeoutIntervalForConnect = 0.25;
    auto session = HTTPClient::Session::make(configuration, interceptor);
    auto call = [&](const std::string& url, Foundation::TimeInterval timeout) {
        auto sent = request(url);
        sent.setTimeoutInterval(timeout);
        return finish([&] { return session->request(sent)->validate().responseData(); });
    };

    TestSupport::RawServer reading([](TestSupport::RawConnection& c) {
        c.readRequestHead();
        c.holdOpen();
    });
    EXPECT_EQ(call(reading.url("/held"), 0.5), 408);
    EXPECT_EQ(reading.connectionCount(), 1u);

    TestSupport::RawServer silent([](TestSupport::RawConnection& c) { c.holdOpen(); });
    // Each handshake gives up after 0.25 s, well within the request's time-out.
    EXPECT_EQ(call(silent.url("/handshake", "https"), 3), 408);
    EXPECT_EQ(silent.connectionCount(), 2u);
}
