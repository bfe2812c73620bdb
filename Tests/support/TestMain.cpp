// The main of every test executable: each process gets its own data folder, so no test
// touches a real user's state and parallel test processes never share files, and every test
// ends with the leak checks it asked for.

#include "TestSupport/LeakCheck.h"
#include "TestSupport/Settle.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

// Sanitizer settings built into every test executable (this file is always linked, being the
// main), so they apply however a test is started. The only leak suppression is fontconfig's
// one-time cache, which it keeps until exit on purpose; our own leaks are never suppressed.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    TestSupport::LeakCheck::checkAtTestEnd();
    ::setenv("TZ", "America/New_York", 0);
    // Every temporary folder of this process (the tests', the data folder) lives in one
    // scratch folder, removed at the end even when a test leaves something in it. A death
    // test's child process (started again for the "threadsafe" style) may die at any point:
    // its folders go into its parent's scratch folder, which the parent removes.
    std::optional<TestSupport::TemporaryDirectory> scratch;
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
        // Pictures of failed golden comparisons are kept for a look after the run.
        const auto failures = std::filesystem::temp_directory_path() / "vantra-golden-failures";
        ::setenv("VANTRA_GOLDEN_FAILURES", failures.c_str(), 0);
        scratch.emplace("vantra-run");
        ::setenv("TMPDIR", scratch->path().c_str(), 1);
    }
    TestSupport::ScopedDataFolder dataFolder;
    const int result = RUN_ALL_TESTS();
    TestSupport::waitForIdleWorkers();
    return result;
}
