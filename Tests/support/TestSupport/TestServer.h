#pragma once
// A scripted HTTP(S) server on 127.0.0.1 for network tests: each server takes a free port,
// answers from routes the test sets, and records every request it received.
//
//     TestSupport::TestServer server;                        // or TestServer(TestServer::Scheme::https)
//     server.answer("GET", "/patients/7", TestResponse::json(200, R"({"id":"7"})"));
//     server.answerInSequence("POST", "/token", {TestResponse::json(401, "{}"), TestResponse::json(200,
//     "{}")}); server.route("GET", "/echo", [](const RecordedRequest& r) { return TestResponse::json(200,
//     r.body); }); server.answer("GET", "/slow", TestResponse::json(200, "{}").withDelay(2.0));  // on the
//     current clock server.answer("GET", "/drop", TestResponse::dropped()); auto url =
//     server.url("/patients/7?x=1");              // "http://127.0.0.1:<port>/patients/7?x=1"
//     ... send ...
//     EXPECT_EQ(server.requests().at(0).header("Authorization"), "Bearer t");
//
// HTTPS servers present a certificate for 127.0.0.1 and localhost signed by a throwaway CA made
// for the test process; certificateAuthorityFile() is that CA's PEM file. Unrouted requests get 404.

#include "Foundation/Clock.h"
#include "Foundation/HTTPHeaderFields.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TestSupport {

struct TestCertificates;

struct RecordedRequest {
    std::string method;
    std::string path;                                            // raw, as sent (still percent-encoded)
    std::string query;                                           // raw, without the "?"
    std::vector<std::pair<std::string, std::string>> queryItems; // decoded, in order
    Foundation::HTTPHeaderFields headers;
    std::string body;
    Foundation::TimeInterval receivedAt = 0; // on the current clock
    int remotePort = 0;                      // the client's: one per connection

    std::optional<std::string> header(std::string_view name) const { return headers.value(name); }
    // The first value under `name`.
    std::optional<std::string> queryValue(std::string_view name) const;
};

struct TestResponse {
    int status = 200;
    std::string body;
    // Content-Type defaults to "application/json" for a non-empty body. An empty value sends no
    // type: the field goes out empty (cpp-httplib always writes it) and the body in chunks.
    Foundation::HTTPHeaderFields headers;
    // Seconds to wait on the current clock (virtual in most tests) before answering.
    Foundation::TimeInterval delay = 0;
    // Sends the status line and headers, then closes the connection mid-answer.
    bool dropConnection = false;
    // Sends the body in chunks, without a Content-Length.
    bool chunked = false;

    TestResponse withDelay(Foundation::TimeInterval seconds) const;
    TestResponse withHeader(const std::string& name, const std::string& value) const;

    static TestResponse json(int status, std::string body);
    static TestResponse text(int status, std::string body, std::string contentType = "text/plain");
    static TestResponse redirect(std::string location, int status = 302);
    static TestResponse dropped();
};

class TestServer {
public:
    enum class Scheme { http, https };
    using Handler = std::function<TestResponse(const RecordedRequest&)>;

    explicit TestServer(Scheme scheme = Scheme::http);
    // An https server presenting `certificates` (TestCertificates::flawed ones, say).
    explicit TestServer(const TestCertificates& certificates);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" (no trailing slash).
    std::string baseURL() const;
    std::string url(std::string_view pathAndQuery) const { return baseURL() + std::string(pathAndQuery); }

    // Routes match the method (or "*") and the exact raw path; a later route replaces an earlier one.
    void route(std::string method, std::string path, Handler handler);
    void answer(std::string method, std::string path, TestResponse response);
    // Successive requests get successive answers; the last one repeats.
    void answerInSequence(std::string method, std::string path, std::vector<TestResponse> responses);

    std::vector<RecordedRequest> requests() const;
    // Requests to `path` (every request when empty).
    std::size_t requestCount(std::string_view path = {}) const;
    // Waits (real time) until `count` requests arrived; false on time-out.
    bool waitForRequests(std::size_t count, double timeout = 5) const;

    // Releases delayed answers and stops; also done by the destructor.
    void stop();

    static const std::filesystem::path& certificateAuthorityFile();

private:
    explicit TestServer(const TestCertificates* certificates);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace TestSupport
