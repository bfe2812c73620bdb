#include "Foundation/RunLoop.h"
#include "Foundation/Testing/VirtualClock.h"
#include "HTTPClient/Request.h"
#include "SessionFixture.h"
#include "TestSupport/HeapWatch.h"
#include "TestSupport/RawServer.h"

#include <atomic>
#include <barrier>
#include <chrono>
#include <map>
#include <set>
#include <thread>

using namespace HTTPClientTesting;
using Code = Foundation::URLError::Code;

TEST_F(SessionFixture, TransportFailuresEndAsTypedErrorsWithNothingLeftRunning) {
    int closedPort;
    {
        TestServer gone;
        closedPort = gone.port();
    }
    server.answer("GET", "/slow",
                  TestResponse::json(200, "{}").withDelay(30)); // released when the server stops
    server.answer("GET", "/drop", TestResponse::dropped());
    server.answer("GET", "/loop", TestResponse::redirect("/loop"));
    server.answer("GET", "/big", TestResponse::text(200, std::string(10 * 1024 * 1024, 'x'), "text/plain"));
    TestResponse bigChunked = TestResponse::text(200, std::string(10 * 1024 * 1024, 'x'), "text/plain");
    bigChunked.chunked = true;
    server.answer("GET", "/bigChunked", bigChunked);

    struct Case {
        std::string url;
        Error::Kind kind;
        Code code;
        Foundation::TimeInterval timeout = 60;
    };
    const Case cases[] = {
        {server.url("/slow"), Error::Kind::timeout, Code::timedOut, 0.3},
        {server.url("/drop"), Error::Kind::transport, Code::networkConnectionLost},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", Error::Kind::transport,
         Code::cannotConnectToHost},
        {server.url("/loop"), Error::Kind::transport, Code::httpTooManyRedirects},
        {server.url("/big"), Error::Kind::transport, Code::dataLengthExceedsMaximum},
        {server.url("/bigChunked"), Error::Kind::transport, Code::dataLengthExceedsMaximum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Foundation::URLRequest request(*Foundation::URL::fromString(c.url));
        request.setTimeoutInterval(c.timeout);
        auto error = failureOf([&] { session->request(request)->validate().responseData(); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), c.kind) << error->what();
        ASSERT_TRUE(error->urlError());
        EXPECT_EQ(error->urlError()->code(), c.code) << error->urlError()->detail();
        EXPECT_TRUE(settles(*session));
    }
    EXPECT_EQ(server.requestCount("/loop"), 11u); // the first request and ten redirects
}

TEST_F(SessionFixture, RedirectsAreFollowedForGetOnly) {
    server.answer("*", "/old", TestResponse::redirect("/new", 301));
    server.answer("*", "/new", TestResponse::json(200, R"({"moved":true})"));
    auto request = session->request(requestFor("/old"));
    EXPECT_EQ(onWorker([&] { return request->validate().responseData(); }).toString(), R"({"moved":true})");
    EXPECT_EQ(request->allMetrics().at(0).redirectCount, 1);
    EXPECT_EQ(request->response()->url().absoluteString(), server.url("/new"));

    auto error = failureOf([&] { session->request(requestFor("/old", "POST"))->validate().responseData(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->responseCode(), 301);
    EXPECT_EQ(server.requestCount("/new"), 1u);
}

TEST_F(SessionFixture, CancelEndsARequestOnTheWireOrWaitingToRetry) {
    // Waiting out a retry delay on the (virtual) clock: the timer goes with the request. This
    // part runs first: a delayed answer below reads the clock on a server thread, which must
    // not happen while the virtual clock is in place.
    {
        struct AlwaysLater : HTTPClient::RequestInterceptor {
            void retry(const HTTPClient::Request&, HTTPClient::Session&, const Error&,
                       std::function<void(HTTPClient::RetryResult)> completion) override {
                completion(HTTPClient::RetryResult::retryWithDelay(2));
            }
        };
        auto clock = std::make_shared<Foundation::VirtualClock>();
        Foundation::ScopedClockOverride useClock(clock);
        auto retrying = HTTPClient::Session::make({}, std::make_shared<AlwaysLater>());
        server.answer("GET", "/fail", TestResponse::json(500, "{}"));
        auto waiting = retrying->request(requestFor("/fail"));
        auto second = Foundation::Task<void>::run([&] { waiting->validate().responseData(); });
        ASSERT_TRUE(Foundation::RunLoop::main().runUntil([&] { return clock->pendingTimers() == 1; }));
        waiting->cancel();
        EXPECT_THROW(second.value(), Error);
        EXPECT_EQ(clock->pendingTimers(), 0u);
        EXPECT_TRUE(waiting->error()->isCancelled());
    }

    server.answer("GET", "/hang", TestResponse::json(200, "{}").withDelay(30));
    auto request = session->request(requestFor("/hang"));
    auto task = Foundation::Task<void>::run([&] { request->validate().responseData(); });
    ASSERT_TRUE(server.waitForRequests(2));
    const auto start = std::chrono::steady_clock::now();
    request->cancel();
    try {
        task.value();
        ADD_FAILURE() << "a cancelled request succeeded";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), Error::Kind::cancelled);
        EXPECT_EQ(error.urlError()->code(), Code::cancelled);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(settles(*session));

    // Cancelled before it runs: nothing goes on the wire.
    server.answer("GET", "/never", TestResponse::json(200, "{}"));
    auto early = session->request(requestFor("/never"));
    early->cancel();
    auto run = Foundation::Task<void>::run([&] { early->validate().responseData(); });
    EXPECT_THROW(run.value(), Error);
    EXPECT_TRUE(early->error()->isCancelled());
    EXPECT_EQ(server.requestCount("/never"), 0u);
}

TEST_F(SessionFixture, OneConnectionCarriesEveryKindOfRequestInTurn) {
    // One thread, so every request goes out on the same handle: nothing of one request (its
    // method, body, compression or time-out) may stay behind for the next.
    HTTPClient::Session::Configuration configuration;
    configuration.headers.remove("Accept-Encoding");
    auto plain = HTTPClient::Session::make(configuration);
    server.route("*", "/m",
                 [](const TestSupport::RecordedRequest&) { return TestResponse::json(200, "{}"); });
    struct Sent {
        std::string method;
        std::optional<std::string> body;
        std::optional<std::string> acceptEncoding;
    };
    const std::vector<Sent> table = {
        {"POST", "a=1", std::nullopt},        {"HEAD", std::nullopt, std::nullopt},
        {"PUT", std::nullopt, std::nullopt},  {"DELETE", "{}", std::nullopt},
        {"GET", std::nullopt, "gzip"},        {"GET", std::nullopt, std::nullopt},
        {"POST", std::nullopt, std::nullopt}, {"GET", std::nullopt, std::nullopt},
    };
    server.answer("GET", "/slow",
                  TestResponse::json(200, "{}").withDelay(30)); // released when the server stops
    std::optional<Error> slowFailure;
    onWorker([&] {
        for (const auto& sent : table) {
            auto request = requestFor("/m", sent.method);
            if (sent.body)
                request.setHTTPBody(Foundation::Data(*sent.body));
            if (sent.acceptEncoding)
                request.setValue(*sent.acceptEncoding, "Accept-Encoding");
            plain->request(request)->validate().responseData();
        }
        // A short time-out after the long ones still ends the wait.
        auto slow = requestFor("/slow");
        slow.setTimeoutInterval(0.3);
        try {
            plain->request(slow)->validate().responseData();
        } catch (const Error& error) {
            slowFailure = error;
        }
    });
    ASSERT_TRUE(slowFailure);
    EXPECT_TRUE(slowFailure->isTimeout()) << slowFailure->what();
    auto received = server.requests();
    ASSERT_EQ(received.size(), table.size() + 1);
    received.pop_back();
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + table[i].method);
        EXPECT_EQ(received[i].method, table[i].method);
        EXPECT_EQ(received[i].body, table[i].body.value_or(""));
        EXPECT_EQ(received[i].header("Accept-Encoding"), table[i].acceptEncoding);
    }
}

TEST_F(SessionFixture, ManyThreadsShareOneSession) {
    server.route("GET", "/echo", [](const TestSupport::RecordedRequest& request) {
        return TestResponse::json(200, "\"" + request.queryValue("i").value_or("") + "\"");
    });
    std::vector<Foundation::Task<int>> tasks;
    for (int thread = 0; thread < 8; ++thread) {
        tasks.push_back(Foundation::Task<int>::run([&, thread] {
            int matched = 0;
            for (int i = 0; i < 25; ++i) {
                std::string id = std::to_string(thread * 100 + i);
                auto body = session->request(requestFor("/echo?i=" + id))->validate().responseData();
                matched += body.toString() == "\"" + id + "\"";
            }
            return matched;
        }));
    }
    for (auto& task : tasks)
        EXPECT_EQ(task.value(), 25);
    EXPECT_EQ(server.requestCount("/echo"), 200u);

    // Two calls started together run at the same time: each answer waits for the other request.
    const auto both = server.requestCount() + 2;
    server.route("GET", "/together", [this, both](const TestSupport::RecordedRequest&) {
        return TestResponse::json(server.waitForRequests(both, 2) ? 200 : 504, "{}");
    });
    auto a = Foundation::Task<Foundation::Data>::run(
        [&] { return session->request(requestFor("/together"))->validate().responseData(); });
    auto b = Foundation::Task<Foundation::Data>::run(
        [&] { return session->request(requestFor("/together"))->validate().responseData(); });
    EXPECT_NO_THROW(a.value());
    EXPECT_NO_THROW(b.value());

    // More calls at once than the session keeps idle connections for: every one is answered,
    // the extra connections are closed afterwards, and the kept ones still serve.
    const auto crowd = server.requestCount() + 12;
    server.route("GET", "/crowd", [this, crowd](const TestSupport::RecordedRequest&) {
        return TestResponse::json(server.waitForRequests(crowd, 5) ? 200 : 504, "{}");
    });
    std::vector<Foundation::Task<Foundation::Data>> calls;
    for (int i = 0; i < 12; ++i)
        calls.push_back(Foundation::Task<Foundation::Data>::run(
            [&] { return session->request(requestFor("/crowd"))->validate().responseData(); }));
    for (auto& call : calls)
        EXPECT_NO_THROW(call.value());
    EXPECT_TRUE(settles(*session));
    auto again = session->request(requestFor("/echo?i=1"));
    auto body = Foundation::Task<Foundation::Data>::run([&] { return again->validate().responseData(); });
    EXPECT_EQ(body.value().toString(), "\"1\"");
    EXPECT_TRUE(again->allMetrics().at(0).reusedConnection);
}

// Threads come and go while others keep running (a pool's workers next to batches of new
// ones): each thread keeps the connection it used last, and the session opens no more
// connections than threads use it at once.
TEST_F(SessionFixture, ThreadsThatComeAndGoKeepTheirConnections) {
    constexpr int threads = 8, steps = 4, rounds = 3;
    // The first requests are answered once all of them arrived, so each thread opens a
    // connection of its own; the threads of a round then take their steps together.
    server.route("GET", "/step", [this](const TestSupport::RecordedRequest&) {
        const bool first = server.requestCount("/step") <= threads;
        return TestResponse::json(!first || server.waitForRequests(threads) ? 200 : 504, "{}");
    });
    auto sendSteps = [&](std::barrier<>& together, const std::string& who) {
        for (int step = 0; step < steps; ++step) {
            EXPECT_NO_THROW(session->request(requestFor("/step?who=" + who))->validate().responseData());
            together.arrive_and_wait();
        }
    };
    // One thread stays through every round; the others end after theirs.
    std::thread steady([&] {
        for (int round = 0; round < rounds; ++round) {
            std::barrier together(threads);
            std::vector<std::thread> batch;
            for (int t = 1; t < threads; ++t)
                batch.emplace_back(sendSteps, std::ref(together),
                                   std::to_string(round) + "-" + std::to_string(t));
            sendSteps(together, "steady-" + std::to_string(round));
            for (auto& thread : batch)
                thread.join();
        }
    });
    steady.join();

    std::map<std::string, std::set<int>> portsOfThread;
    std::set<int> ports;
    for (const auto& request : server.requests()) {
        portsOfThread[request.queryValue("who").value_or("")].insert(request.remotePort);
        ports.insert(request.remotePort);
    }
    ASSERT_EQ(portsOfThread.size(), std::size_t{threads * rounds});
    for (const auto& [who, used] : portsOfThread)
        EXPECT_EQ(used.size(), 1u) << who << " changed connections";
    EXPECT_EQ(ports.size(), std::size_t{threads});
}

TEST(HTTPS, TrustsTheConfiguredAuthorityAndRefusesAnUnknownOne) {
    TestServer server(TestServer::Scheme::https);
    server.answer("GET", "/secure", TestResponse::json(200, R"({"tls":true})"));
    Foundation::URLRequest request(*Foundation::URL::fromString(server.url("/secure")));

    HTTPClient::Session::Configuration trusting;
    trusting.additionalCertificateAuthorityFile = TestServer::certificateAuthorityFile();
    auto session = HTTPClient::Session::make(trusting);
    auto secured = session->request(request);
    auto body =
        Foundation::Task<Foundation::Data>::run([&] { return secured->validate().responseData(); }).value();
    EXPECT_EQ(body.toString(), R"({"tls":true})");
    EXPECT_GT(secured->allMetrics().at(0).secureConnection, 0);

    auto untrusting = HTTPClient::Session::make();
    try {
        Foundation::Task<void>::run([&] { untrusting->request(request)->validate().responseData(); }).value();
        ADD_FAILURE() << "an unknown certificate authority was accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), Error::Kind::transport);
        EXPECT_EQ(error.urlError()->code(), Code::serverCertificateHasUnknownRoot)
            << error.urlError()->detail();
    }
    EXPECT_EQ(server.requestCount(), 1u);
}

// Rounds of short-lived threads on one session, more at once than it keeps idle connections for:
// what the session holds between rounds (its idle connections and their handles) stops growing
// after the first rounds, however many follow. (The process's resident size still grows for a
// while, as each new thread's allocator arena fills to its high mark; see SessionMemory in the
// HTTP benchmarks.)
TEST(SessionMemory, RoundsOfShortLivedThreadsLeaveNothingBehind) {
    if (!TestSupport::HeapWatch::supported())
        GTEST_SKIP() << "the heap is only counted in sanitizer builds";
    // Answers every request on a connection until the client closes it, recording nothing.
    TestSupport::RawServer server([](TestSupport::RawConnection& connection) {
        while (!connection.readRequestHead().empty())
            if (!connection.write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"))
                return;
    });
    auto session = HTTPClient::Session::make();
    const Foundation::URLRequest request(*Foundation::URL::fromString(server.url("/patient")));
    auto round = [&] {
        std::vector<std::thread> threads;
        for (int t = 0; t < 16; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 50; ++i)
                    EXPECT_EQ(session->request(request)->validate().responseData().toString(), "{}");
            });
        for (auto& thread : threads)
            thread.join();
    };
    round();
    round();
    const std::size_t settled = TestSupport::HeapWatch::currentBytes();
    for (int i = 0; i < 6; ++i)
        round();
    EXPECT_LT(TestSupport::HeapWatch::currentBytes(), settled + 64 * 1024)
        << "held after two rounds: " << settled << " bytes";
}
