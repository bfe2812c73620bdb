// The main of every test executable: each process gets its own data folder, so no test
// touches a real user's state and parallel test processes never share files.

#include "TestSupport/TemporaryDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    TestSupport::ScopedDataFolder dataFolder;
    ::setenv("TZ", "America/New_York", 0);
    return RUN_ALL_TESTS();
}
