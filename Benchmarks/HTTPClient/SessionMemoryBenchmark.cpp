// Memory of one session that many short-lived threads use: rounds of 64 new threads sending
// 1,000 GETs each to a local server. After each round (every thread ended) it reads the resident
// set, the heap glibc holds from the system over all its arenas, the part of that in use, and
// the number of arenas; the counters give the first round's figures, the last round's, and the
// growth per round after the first.

#include "HTTPClient/Session.h"
#include "LocalServer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int rounds = 8;
constexpr int threadsPerRound = 64;
constexpr int requestsPerThread = 1000;

struct Footprint {
    double residentMB = 0;
    double heapHeldMB = 0;  // from the system, over every arena and mapped block
    double heapInUseMB = 0; // of that, handed out and not freed
    int arenas = 0;
};

int arenaCount() {
    char* text = nullptr;
    std::size_t length = 0;
    FILE* stream = open_memstream(&text, &length);
    malloc_info(0, stream);
    std::fclose(stream);
    int count = 0;
    for (std::string_view rest(text, length); rest.find("<heap nr=") != std::string_view::npos;
         rest.remove_prefix(rest.find("<heap nr=") + 1))
        ++count;
    std::free(text);
    return count;
}

Footprint footprint() {
    Footprint figures;
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    constexpr double mb = 1024.0 * 1024.0;
    figures.residentMB = static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / mb;
    const struct mallinfo2 info = mallinfo2();
    figures.heapHeldMB = static_cast<double>(info.arena + info.hblkhd) / mb;
    figures.heapInUseMB = static_cast<double>(info.uordblks + info.hblkhd) / mb;
    figures.arenas = arenaCount();
    return figures;
}

void BM_ManyThreadsOneSession(benchmark::State& state) {
    for (auto _ : state) {
        HTTPClientBenchmarks::LocalServer server(threadsPerRound + 8);
        auto session = HTTPClient::Session::make();
        const Foundation::URLRequest request(*Foundation::URL::fromString(server.url('s')));
        std::vector<Footprint> after;
        for (int round = 0; round < rounds; ++round) {
            std::vector<std::thread> threads;
            for (int t = 0; t < threadsPerRound; ++t)
                threads.emplace_back([&] {
                    for (int i = 0; i < requestsPerThread; ++i) {
                        auto body = session->request(request)->validate().responseData();
                        benchmark::DoNotOptimize(body);
                    }
                });
            for (auto& thread : threads)
                thread.join();
            after.push_back(footprint());
            std::fprintf(
                stderr,
                "round %d: rss %.1f MB, heap held %.1f MB, in use %.2f MB, arenas %d, connections %d\n",
                round + 1, after.back().residentMB, after.back().heapHeldMB, after.back().heapInUseMB,
                after.back().arenas, server.connections('s'));
        }
        const Footprint& first = after.front();
        const Footprint& last = after.back();
        const double laterRounds = rounds - 1;
        state.counters["rss_MB_first"] = first.residentMB;
        state.counters["rss_MB_last"] = last.residentMB;
        state.counters["rss_MB_per_round"] = (last.residentMB - first.residentMB) / laterRounds;
        state.counters["heap_held_MB_per_round"] = (last.heapHeldMB - first.heapHeldMB) / laterRounds;
        state.counters["heap_in_use_MB_per_round"] = (last.heapInUseMB - first.heapInUseMB) / laterRounds;
        state.counters["heap_in_use_MB_last"] = last.heapInUseMB;
        state.counters["arenas"] = last.arenas;
        state.counters["connections"] = server.connections('s');
    }
}

} // namespace

BENCHMARK(BM_ManyThreadsOneSession)
    ->Name("SessionMemory")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
