/*
 * Drives a session through a scripted interceptor and a recording monitor to check adaptation,
 * retries and the events reported for them. The interceptor changes each request before it is
 * sent, and after a failed attempt its script decides whether another follows. The monitor
 * collects attempts, retries and finishes. Both keep their records behind a mutex, because they
 * are written while the session works and read by the test. Delays are checked on a virtual clock,
 * time-outs in real time.
 */
#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "HTTPClient/EventMonitor.h"
#include "HTTPClient/Request.h"
#include "SessionFixture.h"
#include "TestSupport/RawServer.h"

#include <chrono>
#include <mutex>

using namespace HTTPClientTesting;
using HTTPClient::AdaptResult;
using HTTPClient::RetryResult;

namespace {

// Adds a bearer token, and answers retries from a script (the last entry repeats).
class ScriptedInterceptor : public HTTPClient::RequestInterceptor {
public:
    std::optional<std::string> token;
    bool failAdaptation = false;
    // Must hold at least one entry, since retry() always picks one. It is read under the mutex but
    // set by the tests without it, so change it only while no request is running.
    std::vector<RetryResult> decisions{RetryResult::doNotRetry()};

    void adapt(const Foundation::URLRequest& request, HTTPClient::Session&,
               std::function<void(AdaptResult)> completion) override {
        if (failAdaptation)
            return completion(AdaptResult::failure(std::make_exception_ptr(std::runtime_error("no key"))));
        // The incoming request is const, so the header goes on a copy. Without a token the copy is
        // passed on unchanged.
        auto adapted = request;
        if (token)
            adapted.setValue("Bearer " + *token, "Authorization");
        completion(AdaptResult::success(adapted));
    }
    void retry(const HTTPClient::Request& request, HTTPClient::Session&, const Error& error,
               std::function<void(RetryResult)> completion) override {
        std::lock_guard lock(mutex);
        retryCounts.push_back(request.retryCount());
        // 0 stands for an attempt that ended without a response.
        statuses.push_back(request.response() ? request.response()->statusCode() : 0);
        errorKinds.push_back(error.kind());
        // The count was pushed just above, so the first call reads index 0. With two decisions,
        // the third call computes min(2, 1) and repeats the last one. The index follows all calls
        // since retryCounts was last cleared, not those of one request.
        auto decision = decisions[std::min(retryCounts.size() - 1, decisions.size() - 1)];
        // Answer from another thread, as a token renewal would.
        std::thread([completion, decision] { completion(decision); }).detach();
    }

    std::mutex mutex;
    std::vector<int> retryCounts;
    std::vector<int> statuses;
    std::vector<Error::Kind> errorKinds;
};

class RecordingMonitor : public HTTPClient::EventMonitor {
public:
    void requestDidFinishAttempt(const HTTPClient::Request&,
                                 const HTTPClient::RequestAttempt& attempt) override {
        std::lock_guard lock(mutex);
        // Keeps a copy, so the tests can inspect each attempt after the request has finished.
        attempts.push_back(attempt);
    }
    void requestIsRetrying(const HTTPClient::Request&) override {
        std::lock_guard lock(mutex);
        ++retries;
    }
    void requestDidFinish(const HTTPClient::Request& request) override {
        std::lock_guard lock(mutex);
        finished.push_back(request.description());
    }
    // Runs the main run loop until enough requests have finished. The condition takes the mutex
    // each time, so a caller that already holds it would deadlock; the tests lock only after this
    // returns.
    bool waitForFinish(std::size_t count) {
        return Foundation::RunLoop::main().runUntil([&] {
            std::lock_guard lock(mutex);
            return finished.size() >= count;
        });
    }

    std::mutex mutex;
    std::vector<HTTPClient::RequestAttempt> attempts;
    int retries = 0;
    std::vector<std::string> finished;
};

class InterceptorTest : public SessionFixture {
protected:
    // Shared with the session, so a test can change the script or read the records after SetUp has
    // built the session.
    std::shared_ptr<ScriptedInterceptor> interceptor = std::make_shared<ScriptedInterceptor>();
    std::shared_ptr<RecordingMonitor> monitor = std::make_shared<RecordingMonitor>();

    void SetUp() override {
        HTTPClient::Session::Configuration configuration;
        // Three retries on top of the first attempt allow four requests at most.
        configuration.maximumRetryCount = 3;
        session = HTTPClient::Session::make(configuration, interceptor, {monitor});
    }
};

} // namespace

TEST_F(InterceptorTest, AdapterAddsHeaderOnTopOfSessionDefaults) {
    interceptor->token = "t0k3n";
    server.answer("GET", "/me", TestResponse::json(200, "{}"));
    auto request = requestFor("/me");
    // Spelled in lower case on purpose: the field must still replace the session's own
    // Accept-Language.
    request.setValue("en-GB", "accept-language");
    onWorker([&] { return session->request(request)->validate().responseData(); });
    auto received = server.requests().at(0);
    EXPECT_EQ(received.header("Authorization"), "Bearer t0k3n");
    EXPECT_EQ(received.header("Accept-Language"), "en-GB"); // the request's own field wins
    EXPECT_TRUE(received.header("User-Agent")->ends_with("HTTPClient"));
    EXPECT_TRUE(received.header("Accept-Encoding"));

    interceptor->failAdaptation = true;
    auto error = failureOf([&] { session->request(request)->validate().responseData(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Error::Kind::adaptationFailed);
    // Still the one request from before: a failed adaptation ends the call before anything is
    // sent.
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(InterceptorTest, RetryDecisionsAndAttemptCounts) {
    struct Case {
        // Doubles as the path, which gives each case its own answer sequence and request count.
        std::string name;
        std::vector<RetryResult> decisions;
        std::size_t attempts;
        std::optional<Error::Kind> failure; // nil: the 200 of the second attempt
    };
    const Case cases[] = {
        {"retryNow", {RetryResult::retry()}, 2, std::nullopt},
        {"doNotRetry", {RetryResult::doNotRetry()}, 1, Error::Kind::validationFailed},
        {"ownError",
         {RetryResult::doNotRetryWithError(std::make_exception_ptr(std::runtime_error("stop")))},
         1,
         Error::Kind::retryFailed},
        {"zeroDelay", {RetryResult::retryWithDelay(0)}, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first attempt always fails with 500. The 200 is served only if the decision leads to
        // a second attempt.
        server.answerInSequence("GET", "/" + c.name,
                                {TestResponse::json(500, "{}"), TestResponse::json(200, "{}")});
        interceptor->decisions = c.decisions;
        auto request = session->request(requestFor("/" + c.name));
        if (c.failure) {
            auto error = failureOf([&] { request->validate().responseData(); });
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind(), *c.failure);
            // The 500 must survive even in the ownError case, where the retrier puts an error of
            // its own in place of the validation failure.
            EXPECT_EQ(error->responseCode(), 500);
        } else {
            EXPECT_EQ(onWorker([&] { return request->validate().responseData(); }).toString(), "{}");
        }
        EXPECT_EQ(server.requestCount("/" + c.name), c.attempts);
        EXPECT_EQ(request->retryCount(), static_cast<int>(c.attempts) - 1);
    }

    // A retrier that never gives up is stopped by the session's limit.
    server.answer("GET", "/down", TestResponse::json(500, "{}"));
    interceptor->decisions = {RetryResult::retry()};
    {
        std::lock_guard lock(interceptor->mutex);
        // The cases above left their counts here, and the exact comparison below needs a fresh
        // list.
        interceptor->retryCounts.clear();
    }
    auto error = failureOf([&] { session->request(requestFor("/down"))->validate().responseData(); });
    // Locked only after the call has ended, since retry() takes the same mutex and would block
    // while the test held it.
    std::lock_guard lock(interceptor->mutex);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Error::Kind::retryExhausted);
    ASSERT_TRUE(error->lastAttemptError());
    EXPECT_EQ(error->lastAttemptError()->responseCode(), 500);
    EXPECT_EQ(server.requestCount("/down"), 4u);
    // The retrier is asked once more after the third retry, with a count of 3. It says yes again,
    // and only then does the limit turn the failure into retryExhausted.
    EXPECT_EQ(interceptor->retryCounts, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(InterceptorTest, RetryAfterDelayWaitsOnTheClockNotInRealTime) {
    auto clock = std::make_shared<Foundation::VirtualClock>();
    Foundation::ScopedClockOverride useClock(clock);
    server.answerInSequence("GET", "/slot",
                            {TestResponse::json(404, "{}"), TestResponse::json(200, R"({"ok":1})")});
    interceptor->decisions = {RetryResult::retryWithDelay(2.0)};

    const auto realStart = std::chrono::steady_clock::now();
    // Runs on a worker, which leaves the main thread free to move the clock while the request
    // waits for its retry.
    auto task = Foundation::Task<Foundation::Data>::run(
        [&] { return session->request(requestFor("/slot"))->validate().responseData(); });
    // One pending timer means that the first attempt has failed and its retry is scheduled.
    // Advancing earlier would move the clock before the delay had begun.
    ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return clock->pendingTimers() == 1; }));
    EXPECT_EQ(server.requestCount(), 1u); // nothing is sent again before the delay
    // 1.5 of the 2.0 seconds leaves the timer pending; the further 0.5 reaches it exactly and
    // releases the retry.
    clock->advance(1.5);
    EXPECT_EQ(clock->pendingTimers(), 1u);
    clock->advance(0.5);
    EXPECT_EQ(task.value().toString(), R"({"ok":1})");
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(1));

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Exactly 2.0 although under a second of real time has passed, so these times come from the
    // virtual clock.
    EXPECT_DOUBLE_EQ(requests[1].receivedAt - requests[0].receivedAt, 2.0);
    EXPECT_EQ(interceptor->statuses, (std::vector<int>{404}));
}

TEST_F(InterceptorTest, MonitorsSeeEveryAttemptWithMetrics) {
    server.answerInSequence("GET", "/twice",
                            {TestResponse::json(401, "{}"), TestResponse::json(200, R"({"a":1})")});
    interceptor->decisions = {RetryResult::retry()};
    auto request = session->request(requestFor("/twice"));
    EXPECT_EQ(request->description(), "No request created yet.");
    onWorker([&] { return request->validate().responseData(); });
    // The monitor may hear of the finish after the blocking call has returned, so wait for it
    // before reading the records.
    ASSERT_TRUE(monitor->waitForFinish(1));

    std::lock_guard lock(monitor->mutex);
    ASSERT_EQ(monitor->attempts.size(), 2u);
    const auto& first = monitor->attempts[0];
    const auto& second = monitor->attempts[1];
    EXPECT_EQ(first.retryCount, 0);
    EXPECT_EQ(first.response->statusCode(), 401);
    ASSERT_TRUE(first.error);
    EXPECT_EQ(first.error->responseCode(), 401);
    EXPECT_EQ(second.retryCount, 1);
    EXPECT_EQ(second.response->statusCode(), 200);
    EXPECT_EQ(second.data.toString(), R"({"a":1})");
    EXPECT_FALSE(second.error);
    ASSERT_TRUE(first.metrics && second.metrics);
    EXPECT_EQ(first.metrics->httpVersion, "HTTP/1.1");
    EXPECT_GT(first.metrics->total, 0);
    EXPECT_TRUE(second.metrics->reusedConnection);
    EXPECT_TRUE(first.metrics->requestSent && second.metrics->requestSent);
    EXPECT_EQ(monitor->retries, 1);
    // Two attempts, but a single finish that carries the final status.
    EXPECT_EQ(monitor->finished, (std::vector<std::string>{"GET " + server.url("/twice") + " (200)"}));
    EXPECT_EQ(request->allMetrics().size(), 2u);
}

// A TLS peer that never answers the handshake: each attempt times out before anything of the
// request went out. The retrier keeps asking, but the attempts after the first share what it
// left of the request's time-out, so the caller hears of the timeout within that time-out rather
// than after ten more.
TEST_F(InterceptorTest, AttemptsAfterATimeoutShareWhatItLeftOfTheTimeOut) {
    // Accepts the connection and then stays silent, so the client's TLS handshake gets no answer.
    TestSupport::RawServer peer([](TestSupport::RawConnection& c) { c.holdOpen(); });
    HTTPClient::Session::Configuration configuration;
    configuration.timeoutIntervalForConnect = 0.25;
    session = HTTPClient::Session::make(configuration, interceptor, {monitor});
    interceptor->decisions = {RetryResult::retry()};
    Foundation::URLRequest request(*Foundation::URL::fromString(peer.url("/stalled", "https")));
    request.setTimeoutInterval(1);

    auto error = failureOf([&] { session->request(request)->validate().responseData(); });
    ASSERT_TRUE(error);
    // The time ran out long before the session's limit of ten retries: each attempt spent at
    // least its handshake's 0.25 s, or all of what it had.
    EXPECT_EQ(error->kind(), Error::Kind::timeout) << error->what();
    ASSERT_TRUE(monitor->waitForFinish(1));
    std::lock_guard lock(monitor->mutex);
    const auto& attempts = monitor->attempts;
    // At 0.25 s or more each, four attempts use up the 1 s; a fifth can only get a remainder.
    EXPECT_LE(attempts.size(), 5u);
    EXPECT_EQ(peer.connectionCount(), attempts.size());
    EXPECT_DOUBLE_EQ(attempts.at(0).request->timeoutInterval(), 1);
    for (std::size_t k = 1; k < attempts.size(); ++k) {
        const double before = attempts[k - 1].request->timeoutInterval();
        const double now = attempts[k].request->timeoutInterval();
        EXPECT_GT(now, 0);
        // Each attempt gets no more than the previous one had, less the time that one took: after
        // 0.25 s of the first second, at most 0.75 s. The small tolerance absorbs floating-point
        // rounding.
        EXPECT_LE(now, before - attempts[k - 1].metrics->total + 1e-9) << k;
    }
    for (const auto& attempt : attempts)
        EXPECT_FALSE(attempt.metrics->requestSent);
}
