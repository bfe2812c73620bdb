// Cost of handing work to the main queue and draining it, the path every UI update takes.
#include "Foundation/DispatchQueue.h"
#include "Foundation/RunLoop.h"

#include <benchmark/benchmark.h>

static void MainQueuePostAndDrain(benchmark::State& state) {
    auto main = Foundation::DispatchQueue::main();
    int counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            main.async([&] { ++counter; });
        Foundation::RunLoop::main().drain();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(MainQueuePostAndDrain);
