// Formatting a date through a kept DateFormatter versus making one per call: the reason the
// date kit caches its formatters.
#include "Foundation/DateFormatter.h"

#include <benchmark/benchmark.h>

namespace {

const Foundation::Date instant = Foundation::Date::fromTimeIntervalSince1970(1797359400.0);

void configure(Foundation::DateFormatter& formatter) {
    formatter.setLocale(Foundation::Locale("en_US"));
    formatter.setTimeZone(*Foundation::TimeZone::fromIdentifier("America/New_York"));
    formatter.setDateFormat("EEEE, MMM d h:mm a");
}

void DateFormatterCached(benchmark::State& state) {
    Foundation::DateFormatter formatter;
    configure(formatter);
    double offset = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(formatter.string(instant + (offset += 61)));
}
BENCHMARK(DateFormatterCached);

void DateFormatterCreatedEachTime(benchmark::State& state) {
    double offset = 0;
    for (auto _ : state) {
        Foundation::DateFormatter formatter;
        configure(formatter);
        benchmark::DoNotOptimize(formatter.string(instant + (offset += 61)));
    }
}
BENCHMARK(DateFormatterCreatedEachTime);

} // namespace
