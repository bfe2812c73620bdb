/*
 * Covers small value types and the printing helpers. The ordering and set tests compare whole
 * sequences, so both order and duplicates are checked. The print test reads its records back
 * through LogCapture, while the last one formats a hand-built record directly.
 */
#include "Foundation/IndexPath.h"
#include "Foundation/IndexSet.h"
#include "Foundation/Print.h"
#include "Foundation/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

using namespace Foundation;

TEST(IndexPath, OrdersBySectionThenRowAndHashes) {
    std::set<IndexPath> ordered{IndexPath(5, 1), IndexPath(0, 2), IndexPath(9, 0), IndexPath(1, 1)};
    // The constructor takes the row first but the section sorts first: (9, 0) leads because its
    // section is 0.
    std::vector<IndexPath> expected{IndexPath(9, 0), IndexPath(1, 1), IndexPath(5, 1), IndexPath(0, 2)};
    EXPECT_EQ(std::vector<IndexPath>(ordered.begin(), ordered.end()), expected);
    std::unordered_set<IndexPath> hashed{IndexPath(1, 2), IndexPath(2, 1), IndexPath(1, 2)};
    EXPECT_EQ(hashed.size(), 2u);
    EXPECT_EQ(IndexPath(3, 4).item(), 3);
}

TEST(IndexSet, KeepsSortedDistinctIndexes) {
    // The upper bound is excluded: this gives 2, 3 and 4.
    IndexSet set = IndexSet::integersIn(2, 5);
    set.insert(0);
    set.insert(3);
    set.remove(4);
    EXPECT_EQ(std::vector<std::int64_t>(set.begin(), set.end()), (std::vector<std::int64_t>{0, 2, 3}));
    EXPECT_EQ(set.first(), 0);
    EXPECT_EQ(set.last(), 3);
    EXPECT_FALSE(IndexSet().first());
    EXPECT_EQ(set, (IndexSet{3, 2, 0}));
}

TEST(Print, WritesOneRecordPerCallAndDebugPrintQuotes) {
    LogCapture capture;
    print({"Booked", 3, 1.0, 2.5});
    debugPrint({"line\n\"two\"", 7});
    print({"a", "b"}, ", ");
    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{"Booked 3 1.0 2.5", R"("line\n\"two\"" 7)", "a, b"}));
}

TEST(LogSink, FormatsOneJournalStyleLineWithLocalTime) {
    LogRecord record;
    record.timestamp = 1797359400.25; // 2026-12-15T18:30:00.250Z
    record.level = LogLevel::error;
    record.subsystem = "Typorum";
    record.category = "fonts";
    record.message = "two\nlines";
    std::string line = LogSink::formatLine(record);
    // 18:30 UTC appears as 13:30 with -0500, so the test needs a local zone five hours behind UTC
    // on that date.
    EXPECT_TRUE(line.starts_with("2026-12-15 13:30:00.250-0500 ")) << line;
    EXPECT_NE(line.find("] <Error> [Typorum:fonts] two\\nlines"), std::string::npos) << line;
}
