// Per-request cost of the session against a bare libcurl easy loop on a local server in the same
// run: 2,000 sequential GETs, and 2,000 GETs spread over 8 threads. Every case gets a fresh server
// and fresh clients, and closes its connections at the end: connections an earlier case left
// open would otherwise keep server threads polling and slow down whichever case runs later.

#include "HTTPClient/Session.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr int requests = 2000;
constexpr int threads = 8;

class LocalServer {
public:
    LocalServer() {
        // One server thread per open connection: each session keeps idle connections open
        // (up to 8 each), and the bare loops open 8 more; a smaller pool would make later
        // connections wait for a free thread.
        server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server_.set_keep_alive_max_count(1000000);
        server_.set_tcp_nodelay(true);
        server_.Get("/patient", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"resourceType":"Patient","id":"7","active":true})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LocalServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/patient"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

class PassThrough : public HTTPClient::RequestInterceptor {};

// The bare loop asks for no compression, so neither does the session here: the server's
// compression would otherwise dominate both figures.
HTTPClient::Session::Configuration uncompressed() {
    HTTPClient::Session::Configuration configuration;
    configuration.headers.remove("Accept-Encoding");
    return configuration;
}

// What one case runs against: made by its first thread, taken by every thread before the timed
// loop (each warms its own connection first, so the loop measures requests, not connects) and
// released when the case ends.
struct Case {
    LocalServer server;
    std::shared_ptr<HTTPClient::Session> session;
};
std::mutex caseMutex;
std::shared_ptr<Case> current;

std::shared_ptr<Case> beginCase(benchmark::State& state, bool intercepted) {
    if (state.thread_index() == 0) {
        auto made = std::make_shared<Case>();
        made->session = intercepted
                            ? HTTPClient::Session::make(uncompressed(), std::make_shared<PassThrough>())
                            : HTTPClient::Session::make(uncompressed());
        std::lock_guard lock(caseMutex);
        current = made;
    }
    for (;;) {
        {
            std::lock_guard lock(caseMutex);
            if (current)
                return current;
        }
        std::this_thread::yield();
    }
}

void endCase(benchmark::State& state) {
    if (state.thread_index() != 0)
        return;
    std::lock_guard lock(caseMutex);
    current.reset();
}

Foundation::Data sessionGet(Case& shared) {
    Foundation::URLRequest request(*Foundation::URL::fromString(shared.server.url()));
    return shared.session->request(request)->validate().responseData();
}

void sessionGets(benchmark::State& state, bool intercepted) {
    auto shared = beginCase(state, intercepted);
    sessionGet(*shared);
    const Foundation::URLRequest request(*Foundation::URL::fromString(shared->server.url()));
    double reused = 0;
    for (auto _ : state) {
        auto call = shared->session->request(request);
        auto body = call->validate().responseData();
        reused += call->allMetrics().at(0).reusedConnection;
        benchmark::DoNotOptimize(body);
    }
    shared.reset();
    endCase(state);
    state.counters["reused"] = benchmark::Counter(reused, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}

std::size_t collect(char* bytes, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(bytes, size * count);
    return size * count;
}

void curlEasyGets(benchmark::State& state) {
    auto shared = beginCase(state, false);
    const std::string url = shared->server.url();
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_perform(easy);
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK)
            state.SkipWithError("curl failed");
        benchmark::DoNotOptimize(body);
    }
    curl_easy_cleanup(easy);
    shared.reset();
    endCase(state);
    state.SetItemsProcessed(state.iterations());
}

void BM_CurlEasyLoop(benchmark::State& state) {
    curlEasyGets(state);
}
void BM_Session(benchmark::State& state) {
    sessionGets(state, false);
}
void BM_SessionWithInterceptor(benchmark::State& state) {
    sessionGets(state, true);
}

} // namespace

BENCHMARK(BM_CurlEasyLoop)->Name("Sequential/CurlEasyLoop")->Iterations(requests)->UseRealTime();
BENCHMARK(BM_Session)->Name("Sequential/Session")->Iterations(requests)->UseRealTime();
BENCHMARK(BM_SessionWithInterceptor)
    ->Name("Sequential/SessionWithInterceptor")
    ->Iterations(requests)
    ->UseRealTime();
BENCHMARK(BM_CurlEasyLoop)
    ->Name("Threads/CurlEasyLoop")
    ->Threads(threads)
    ->Iterations(requests / threads)
    ->UseRealTime();
BENCHMARK(BM_Session)
    ->Name("Threads/Session")
    ->Threads(threads)
    ->Iterations(requests / threads)
    ->UseRealTime();
BENCHMARK(BM_SessionWithInterceptor)
    ->Name("Threads/SessionWithInterceptor")
    ->Threads(threads)
    ->Iterations(requests / threads)
    ->UseRealTime();
