// Per-request cost of the session against a bare libcurl easy loop, both on the same local
// server in the same run: 2,000 sequential GETs, and 2,000 GETs spread over 8 threads.

#include "HTTPClient/Session.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int requests = 2000;
constexpr int threads = 8;

class LocalServer {
public:
    LocalServer() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(16); };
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

    static LocalServer& shared() {
        static LocalServer server;
        return server;
    }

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

std::shared_ptr<HTTPClient::Session> sharedSession(bool intercepted) {
    static auto plain = HTTPClient::Session::make(uncompressed());
    static auto withInterceptor = HTTPClient::Session::make(uncompressed(), std::make_shared<PassThrough>());
    return intercepted ? withInterceptor : plain;
}

void sessionGets(benchmark::State& state, bool intercepted) {
    auto session = sharedSession(intercepted);
    Foundation::URLRequest request(*Foundation::URL::fromString(LocalServer::shared().url()));
    double reused = 0;
    for (auto _ : state) {
        auto call = session->request(request);
        auto body = call->validate().responseData();
        reused += call->allMetrics().at(0).reusedConnection;
        benchmark::DoNotOptimize(body);
    }
    state.counters["reused"] = benchmark::Counter(reused, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}

std::size_t collect(char* bytes, std::size_t size, std::size_t count, void* user) {
    static_cast<std::string*>(user)->append(bytes, size * count);
    return size * count;
}

void curlEasyGets(benchmark::State& state) {
    const std::string url = LocalServer::shared().url();
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK)
            state.SkipWithError("curl failed");
        benchmark::DoNotOptimize(body);
    }
    curl_easy_cleanup(easy);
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
