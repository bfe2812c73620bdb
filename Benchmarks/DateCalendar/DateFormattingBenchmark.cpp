// Formatting through the shared formatter cache, and a cache lookup on its own (compare with
// FoundationBenchmarks' formatter-per-call figure).

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "DateCalendar/Classes/Model/DateFormatterCache.h"

#include <benchmark/benchmark.h>

using namespace DateCalendar;
using namespace Foundation;

namespace {

const Date moment = Date::fromTimeIntervalSince1970(1804255629.123);

void BM_ToStringThroughCache(benchmark::State& state) {
    const auto type = DateFormatType::custom("EEEE, MMM d, yyyy h:mm a");
    for (auto _ : state)
        benchmark::DoNotOptimize(toString(moment, type, std::nullopt));
}
BENCHMARK(BM_ToStringThroughCache);

void BM_CacheLookup(benchmark::State& state) {
    auto& cache = DateFormatterCache::current();
    const auto zone = TimeZone::gmt();
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.cachedDateFormatter("yyyy-MM-dd'T'HH:mm:ssZ", zone));
}
BENCHMARK(BM_CacheLookup);

} // namespace
