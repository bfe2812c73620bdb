// Per-request cost of the session against a bare libcurl easy loop on one local server: 2,000
// GETs of each from one thread, and 2,000 of each spread over 8 threads.
//
// The machines this runs on are shared and their speed drifts within a run by more than the
// difference being measured, so the clients take turns: each round sends a few GETs with the
// bare loop, then as many with the session, then with the session and a request interceptor.
// All threads use the same client at the same time (they meet at a barrier between turns), so
// a turn's time is that client's alone. The counters give microseconds per request over all
// rounds, the median over the rounds of each session's time to the bare loop's, the same for
// the CPU time the client threads spent in their turns (the client's own cost, which the load of
// a shared machine sways less than the time), and the connections the server accepted from each
// client in the run (the bare loops keep one each).

#include "HTTPClient/Session.h"
#include "LocalServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <barrier>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <sched.h>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

namespace {

constexpr int requests = 2000; // of each client
// GETs per turn. Turns of 20 GETs from one thread, so a slow spell of the machine falls on every
// client alike. With 8 threads a turn is 200 GETs, long enough that meeting at the barrier costs
// little next to it.
constexpr int sequentialTurn = 20;
constexpr int threadedTurn = 200;

enum Client { bare, session, intercepted, clientCount };
// Each client's tag in the server's paths, so the server counts its connections apart.
constexpr std::array<char, clientCount> tags{'b', 's', 'i'};

using HTTPClientBenchmarks::LocalServer;

class PassThrough : public HTTPClient::RequestInterceptor {};

// The bare loop asks for no compression, so neither do the sessions here: the server's
// compression would otherwise dominate the figures. The bare loop sends the sessions' other
// default header fields, so every client puts the same request on the wire.
HTTPClient::Session::Configuration uncompressed() {
    HTTPClient::Session::Configuration configuration;
    configuration.headers.remove("Accept-Encoding");
    return configuration;
}

// A libcurl easy handle sending the same GET again and again on its one connection.
class BareClient {
public:
    explicit BareClient(const std::string& url) : url_(url) {
        for (const auto& [name, value] : uncompressed().headers)
            fields_ = curl_slist_append(fields_, (name + ": " + value).c_str());
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, fields_);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    }
    ~BareClient() {
        curl_easy_cleanup(easy_);
        curl_slist_free_all(fields_);
    }
    bool get() {
        body_.clear();
        return curl_easy_perform(easy_) == CURLE_OK && !body_.empty();
    }

private:
    static std::size_t collect(char* bytes, std::size_t size, std::size_t count, void* user) {
        static_cast<std::string*>(user)->append(bytes, size * count);
        return size * count;
    }
    std::string url_;
    CURL* easy_ = curl_easy_init();
    curl_slist* fields_ = nullptr;
    std::string body_;
};

// What one run shares between its threads: made by the first thread, released by the last.
struct Run {
    explicit Run(int threads) : turns(threads) {}
    LocalServer server;
    std::shared_ptr<HTTPClient::Session> plain = HTTPClient::Session::make(uncompressed());
    std::shared_ptr<HTTPClient::Session> withInterceptor =
        HTTPClient::Session::make(uncompressed(), std::make_shared<PassThrough>());
    std::barrier<> turns;
    // Each round's time per client, written by the first thread.
    std::vector<std::array<double, clientCount>> rounds;
    // Each thread's CPU time per round and client, written by that thread before the turn ends.
    std::vector<std::vector<std::array<double, clientCount>>> cpu;
};
std::mutex runMutex;
std::shared_ptr<Run> current;

// Keeps the calling thread, and the threads it starts meanwhile, on the CPU it runs on now.
class OneCPU {
public:
    OneCPU() {
        sched_getaffinity(0, sizeof previous_, &previous_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCPU() { sched_setaffinity(0, sizeof previous_, &previous_); }
    OneCPU(const OneCPU&) = delete;
    OneCPU& operator=(const OneCPU&) = delete;

private:
    cpu_set_t previous_;
};

// Microseconds of CPU time the calling thread has used.
double threadCPUTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

std::shared_ptr<Run> join(benchmark::State& state) {
    if (state.thread_index() == 0) {
        auto made = std::make_shared<Run>(state.threads());
        made->cpu.resize(static_cast<std::size_t>(state.threads()));
        std::lock_guard lock(runMutex);
        current = made;
    }
    for (;;) {
        {
            std::lock_guard lock(runMutex);
            if (current)
                return current;
        }
        std::this_thread::yield();
    }
}

// One GET through a session; true when its connection was already open.
bool sessionGet(HTTPClient::Session& session, const Foundation::URLRequest& request) {
    auto call = session.request(request);
    auto body = call->validate().responseData();
    benchmark::DoNotOptimize(body);
    return call->allMetrics().at(0).reusedConnection;
}

void BM_TakingTurns(benchmark::State& state) {
    // One client thread runs on one CPU with the server's threads. Left to the scheduler, each
    // connection's server thread lands on the client's CPU or on another one, which makes one
    // client's GETs three times slower than another's for the whole run, whatever the client.
    std::optional<OneCPU> pinned;
    if (state.threads() == 1)
        pinned.emplace();
    auto run = join(state);
    const Foundation::URLRequest plainRequest(*Foundation::URL::fromString(run->server.url(tags[session])));
    const Foundation::URLRequest interceptedRequest(
        *Foundation::URL::fromString(run->server.url(tags[intercepted])));
    const int perThread = state.threads() == 1 ? sequentialTurn : threadedTurn / state.threads();
    BareClient bareClient(run->server.url(tags[bare]));
    // Each thread opens its connections before the first turn, so the turns measure requests.
    bareClient.get();
    sessionGet(*run->plain, plainRequest);
    sessionGet(*run->withInterceptor, interceptedRequest);

    double reused = 0;
    int roundNumber = 0;
    auto& cpu = run->cpu[static_cast<std::size_t>(state.thread_index())];
    for (auto _ : state) {
        std::array<double, clientCount> round{};
        auto& cpuRound = cpu.emplace_back();
        // Each round starts with another client, so none always follows the same one.
        const int first = roundNumber++ % clientCount;
        for (int turn = 0; turn < clientCount; ++turn) {
            const int client = (first + turn) % clientCount;
            run->turns.arrive_and_wait();
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCPUTime();
            for (int i = 0; i < perThread; ++i) {
                if (client == bare) {
                    if (!bareClient.get())
                        state.SkipWithError("curl failed");
                } else {
                    reused += client == session ? sessionGet(*run->plain, plainRequest)
                                                : sessionGet(*run->withInterceptor, interceptedRequest);
                }
            }
            cpuRound[client] = threadCPUTime() - cpuStart;
            run->turns.arrive_and_wait();
            round[client] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        if (state.thread_index() == 0)
            run->rounds.push_back(round);
    }

    if (state.thread_index() == 0) {
        const double perTurn = perThread * state.threads();
        auto total = [&](Client client) {
            double sum = 0;
            for (const auto& round : run->rounds)
                sum += round[client];
            return sum / (perTurn * static_cast<double>(run->rounds.size()));
        };
        // The ratio of each round, and their median: a slow spell of the machine that falls on
        // one turn changes that round's ratio only.
        auto median = [](std::vector<double> ratios) {
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
            return ratios[ratios.size() / 2];
        };
        auto ratio = [&](Client client) {
            std::vector<double> ratios;
            for (const auto& round : run->rounds)
                ratios.push_back(round[client] / round[bare]);
            return median(ratios);
        };
        // The same over every thread's CPU time in each round.
        auto cpuRatio = [&](Client client) {
            std::vector<double> ratios;
            for (std::size_t r = 0; r < run->rounds.size(); ++r) {
                double mine = 0, bares = 0;
                for (const auto& thread : run->cpu) {
                    mine += thread[r][client];
                    bares += thread[r][bare];
                }
                ratios.push_back(mine / bares);
            }
            return median(ratios);
        };
        state.counters["bare_us"] = total(bare);
        state.counters["session_us"] = total(session);
        state.counters["interceptor_us"] = total(intercepted);
        state.counters["session_x"] = ratio(session);
        state.counters["interceptor_x"] = ratio(intercepted);
        state.counters["session_cpu_x"] = cpuRatio(session);
        state.counters["interceptor_cpu_x"] = cpuRatio(intercepted);
        state.counters["bare_connections"] = run->server.connections(tags[bare]);
        state.counters["session_connections"] = run->server.connections(tags[session]);
        state.counters["interceptor_connections"] = run->server.connections(tags[intercepted]);
        std::lock_guard lock(runMutex);
        current.reset();
    }
    // Summed over the threads: the share of session requests that found their connection open.
    state.counters["reused"] =
        reused / (2.0 * static_cast<double>(state.iterations()) * perThread * state.threads());
    state.SetItemsProcessed(state.iterations() * perThread * clientCount);
}

} // namespace

double smallest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}
double largest(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

// Five runs of each, reported as their median and range.
BENCHMARK(BM_TakingTurns)
    ->Name("Sequential")
    ->Iterations(requests / sequentialTurn)
    ->Repetitions(5)
    ->ComputeStatistics("min", smallest)
    ->ComputeStatistics("max", largest)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_TakingTurns)
    ->Name("Threads")
    ->Threads(8)
    ->Iterations(requests / threadedTurn)
    ->Repetitions(5)
    ->ComputeStatistics("min", smallest)
    ->ComputeStatistics("max", largest)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
