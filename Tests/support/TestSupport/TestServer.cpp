/*
 * Runs a cpp-httplib server on the loopback address that records incoming requests and answers
 * them from routes a test has set. The constructor binds a port and starts a listener thread; pool
 * threads then call Impl::handle, which records the request, picks a route, runs its handler,
 * waits out any delay and fills in the response. One mutex guards the requests, routes and stopped
 * flag that the test and pool threads share. The gate has a mutex of its own, through which stop()
 * releases delayed answers before it joins the listener.
 */
#include "TestSupport/TestServer.h"

#include "Foundation/PercentEncoding.h"
#include "TestSupport/TestCertificates.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace TestSupport {
namespace {

// Lets delayed answers wait on the current clock and be released all at once when the server stops.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;

    // Blocks the calling pool thread until the clock reaches the delay or the server stops. The
    // callback owns `self` and `fired` jointly with this call, so it may still run after the wait
    // has returned.
    void wait(Foundation::TimeInterval delay, const std::shared_ptr<Gate>& self) {
        if (delay <= 0)
            return;
        auto clock = Foundation::Clock::current();
        auto fired = std::make_shared<bool>(false);
        // Scheduled before the mutex is taken, so a callback that runs at once can lock it; the
        // wait below then finds `fired` already true.
        auto timer = clock->schedule(clock->now() + delay, [self, fired] {
            std::lock_guard lock(self->mutex);
            *fired = true;
            self->changed.notify_all();
        });
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return *fired || stopping; });
        if (!*fired) {
            // The callback locks the same mutex, so it is released before calling into the clock.
            lock.unlock();
            clock->cancel(timer);
        }
    }
};

// Form-style decoding, as servers read queries: "+" is a space, then percent escapes.
std::string decodeQueryPart(std::string text) {
    // Plus signs go first: "a+b%2Bc" becomes "a b%2Bc" and then "a b+c". The other order would
    // turn the escaped plus into a space as well.
    for (auto& c : text)
        if (c == '+')
            c = ' ';
    // Text that cannot be decoded is kept, with its plus signs already replaced.
    return Foundation::removingPercentEncoding(text).value_or(text);
}

// Entries under these names describe the connection rather than what the client sent, so record()
// leaves them out.
bool isInternalHeader(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

} // namespace

// The first match wins when a name is repeated. A name sent without "=" yields an empty string, a
// missing one nullopt.
std::optional<std::string> RecordedRequest::queryValue(std::string_view name) const {
    for (const auto& [key, value] : queryItems)
        if (key == name)
            return value;
    return std::nullopt;
}

// Changes a copy, so calls can be chained and one base response reused for several routes.
TestResponse TestResponse::withDelay(Foundation::TimeInterval seconds) const {
    TestResponse copy = *this;
    copy.delay = seconds;
    return copy;
}

TestResponse TestResponse::withHeader(const std::string& name, const std::string& value) const {
    TestResponse copy = *this;
    copy.headers.set(name, value);
    return copy;
}

TestResponse TestResponse::json(int status, std::string body) {
    return text(status, std::move(body), "application/json");
}

TestResponse TestResponse::text(int status, std::string body, std::string contentType) {
    TestResponse response;
    response.status = status;
    response.body = std::move(body);
    response.headers.set("Content-Type", std::move(contentType));
    return response;
}

TestResponse TestResponse::redirect(std::string location, int status) {
    TestResponse response;
    response.status = status;
    response.headers.set("Location", std::move(location));
    return response;
}

// Only sets a flag; handle() does the breaking off.
TestResponse TestResponse::dropped() {
    TestResponse response;
    response.dropConnection = true;
    return response;
}

struct TestServer::Impl {
    struct Route {
        std::string method, path;
        Handler handler;
    };

    Scheme scheme;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    // Shared because a timer callback may still hold it after the wait that scheduled it is over.
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();

    mutable std::mutex mutex;
    mutable std::condition_variable received;
    std::vector<RecordedRequest> requests;
    std::vector<Route> routes;
    bool stopped = false;

    RecordedRequest record(const httplib::Request& request) {
        RecordedRequest recorded;
        recorded.method = request.method;
        const std::string& target = request.target;
        auto question = target.find('?');
        recorded.path = target.substr(0, question);
        if (question != std::string::npos)
            recorded.query = target.substr(question + 1);
        std::string_view query = recorded.query;
        while (!query.empty()) {
            // "a=1&b&a=2" gives (a, 1), (b, empty), (a, 2): order and duplicates are kept.
            auto pair = query.substr(0, query.find('&'));
            auto equals = pair.find('=');
            recorded.queryItems.emplace_back(decodeQueryPart(std::string(pair.substr(0, equals))),
                                             equals == std::string_view::npos
                                                 ? std::string()
                                                 : decodeQueryPart(std::string(pair.substr(equals + 1))));
            // Skips the pair and its "&". The last pair has no "&", so the minimum keeps the
            // prefix within the view.
            query.remove_prefix(std::min(query.size(), pair.size() + 1));
        }
        for (const auto& [name, value] : request.headers)
            if (!isInternalHeader(name))
                recorded.headers.add(name, value);
        recorded.body = request.body;
        recorded.receivedAt = Foundation::Clock::current()->now();
        recorded.remotePort = request.remote_port;
        return recorded;
    }

    void handle(const httplib::Request& request, httplib::Response& response) {
        RecordedRequest recorded = record(request);
        Handler handler;
        {
            // The handler is copied out and run after the lock is released, so it can call
            // requests() or route() itself and a slow one does not block other requests.
            std::lock_guard lock(mutex);
            requests.push_back(recorded);
            // Searched from the newest, so a later route overrides an earlier one for the same
            // path. The path is compared without its query.
            for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
                if ((it->method == "*" || it->method == recorded.method) && it->path == recorded.path) {
                    handler = it->handler;
                    break;
                }
            }
        }
        // Sent before the handler and the delay, so waitForRequests() can return while the answer
        // is still held back.
        received.notify_all();
        TestResponse answer = handler ? handler(recorded) : TestResponse::text(404, "no route");
        gate->wait(answer.delay, gate);
        response.status = answer.status;
        // Only a missing type becomes JSON; one set to an empty string stays empty and is handled
        // below.
        std::string contentType = answer.headers.value("Content-Type").value_or("application/json");
        // Content-Type is skipped because the branches below set it, and set_header would add a
        // second one.
        for (const auto& [name, value] : answer.headers)
            if (!Foundation::HTTPHeaderFields::namesEqual(name, "Content-Type"))
                response.set_header(name, value);
        // A provider that returns false makes the library abandon the response, so the client sees
        // it end without the final chunk.
        if (answer.dropConnection) {
            response.set_chunked_content_provider(contentType,
                                                  [](std::size_t, httplib::DataSink&) { return false; });
        } else if (answer.chunked || (contentType.empty() && !answer.body.empty())) {
            // cpp-httplib sends "text/plain" for a body without a type unless it goes in chunks.
            auto body = std::make_shared<std::string>(std::move(answer.body));
            // The provider runs after handle() has returned, when `answer` is gone, so the lambda
            // shares ownership of the body.
            response.set_chunked_content_provider(
                contentType, [body](std::size_t offset, httplib::DataSink& sink) {
                    // Called again with a growing offset: 150000 bytes go out as 65536, 65536 and
                    // 18928, and the next call ends the body.
                    if (offset >= body->size()) {
                        sink.done();
                        return true;
                    }
                    auto length = std::min<std::size_t>(64 * 1024, body->size() - offset);
                    return sink.write(body->data() + offset, length);
                });
        } else if (!answer.body.empty()) {
            response.set_content(answer.body, contentType);
        } else if (!contentType.empty() && answer.headers.contains("Content-Type")) {
            // Without a body, only a type the test set itself is sent, not the JSON default.
            response.set_header("Content-Type", contentType);
        }
    }
};

TestServer::TestServer(Scheme scheme)
    : TestServer(scheme == Scheme::https ? &TestCertificates::shared() : nullptr) {}

TestServer::TestServer(const TestCertificates& certificates) : TestServer(&certificates) {}

// A null pointer means plain HTTP. The public constructors both end up here.
TestServer::TestServer(const TestCertificates* certificates) : impl_(std::make_unique<Impl>()) {
    impl_->scheme = certificates ? Scheme::https : Scheme::http;
    if (certificates) {
        impl_->server = std::make_unique<httplib::SSLServer>(certificates->certificateFile.c_str(),
                                                             certificates->privateKeyFile.c_str());
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    auto& server = *impl_->server;
    // A connection occupies a pool thread while it is open, delays included, so at most 16 are
    // served at once. The library takes ownership of the queue.
    server.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // High enough that a client's kept-alive connection is not closed for its number of requests.
    server.set_keep_alive_max_count(1000000);
    server.set_tcp_nodelay(true);
    auto handler = [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
        impl->handle(request, response);
    };
    // One pattern catches every path, so requests without a route are recorded too and get the 404
    // from handle().
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    server.Options(".*", handler);
    // Bound before the thread starts, so the port is known and a failure can be thrown to the
    // caller.
    impl_->port = server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0)
        throw std::runtime_error("TestServer: no free port on 127.0.0.1");
    impl_->thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() only takes effect once the loop runs, so wait for it (a few microseconds).
    while (!server.is_running())
        std::this_thread::yield();
}

TestServer::~TestServer() {
    stop();
}

// Runs its steps once; a later call, such as the destructor's, returns at once.
void TestServer::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopped)
            return;
        impl_->stopped = true;
    }
    {
        // Opened before the join, because the listener ends only after its workers do, and one may
        // be waiting on a clock that no longer advances. The flag is set under the gate's mutex so
        // a waiter cannot miss it.
        std::lock_guard lock(impl_->gate->mutex);
        impl_->gate->stopping = true;
    }
    impl_->gate->changed.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable())
        impl_->thread.join();
}

int TestServer::port() const {
    return impl_->port;
}

std::string TestServer::baseURL() const {
    return std::string(impl_->scheme == Scheme::https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(impl_->port);
}

void TestServer::route(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes.push_back({std::move(method), std::move(path), std::move(handler)});
}

void TestServer::answer(std::string method, std::string path, TestResponse response) {
    route(std::move(method), std::move(path), [response](const RecordedRequest&) { return response; });
}

void TestServer::answerInSequence(std::string method, std::string path, std::vector<TestResponse> responses) {
    if (responses.empty())
        throw std::invalid_argument("answerInSequence needs at least one answer");
    // The handler is copied for each request, so the counter and its mutex are shared by pointer;
    // otherwise every copy would start from the first answer.
    auto next = std::make_shared<std::size_t>(0);
    auto mutex = std::make_shared<std::mutex>();
    route(std::move(method), std::move(path),
          [responses = std::move(responses), next, mutex](const RecordedRequest&) {
              std::lock_guard lock(*mutex);
              // The last answer repeats: with three responses, the fourth request has index min(3,
              // 2) = 2.
              auto index = std::min(*next, responses.size() - 1);
              ++*next;
              return responses[index];
          });
}

// Returns a copy taken under the lock, so later requests do not change what the caller holds.
std::vector<RecordedRequest> TestServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

// An empty path counts all requests; otherwise the match is exact and ignores the query.
std::size_t TestServer::requestCount(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    if (path.empty())
        return impl_->requests.size();
    return std::count_if(impl_->requests.begin(), impl_->requests.end(),
                         [&](const RecordedRequest& r) { return r.path == path; });
}

// Counts from the server's start, not from this call, so it returns at once if enough have
// arrived. The timeout is in real seconds, and false means it ran out.
bool TestServer::waitForRequests(std::size_t count, double timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->received.wait_for(lock, std::chrono::duration<double>(timeout),
                                    [&] { return impl_->requests.size() >= count; });
}

// The first use creates the certificates, even if no HTTPS server has been started.
const std::filesystem::path& TestServer::certificateAuthorityFile() {
    return TestCertificates::shared().authorityFile;
}

} // namespace TestSupport
