// The main of every test executable: each process gets its own data folder, so no test
// touches a real user's state and parallel test processes never share files.

#include "TestSupport/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Sanitizer settings built into every test executable (this file is always linked, being the
// main), so they apply however a test is started. The only leak suppression is fontconfig's
// one-time cache, which it keeps until exit on purpose; our own leaks are never suppressed.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    TestSupport::ScopedDataFolder dataFolder;
    ::setenv("TZ", "America/New_York", 0);
    return RUN_ALL_TESTS();
}
