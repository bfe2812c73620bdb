/*
 * Checks a key-value store that holds its values in memory and saves them to one JSON file.
 * Several tests change values inside an inner block, let that object go away and open a second one
 * on the same file, so the result has to come from disk. Others put damaged bytes in the file
 * first or make the disk refuse writes, then look at the log, the notifications and the files left
 * behind.
 */
#include "Foundation/UserDefaults.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/ProcessInfo.h"
#include "Foundation/Testing/LogCapture.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <limits>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace Foundation;
using Dictionary = PropertyListValue::Dictionary;
using Array = PropertyListValue::Array;

namespace {

// gtest builds a new fixture for each test. No store is opened here, which lets a test write raw
// bytes first; `folder` must stay declared above `file`, whose path is built from it.
class UserDefaultsTest : public ::testing::Test {
protected:
    TestSupport::TemporaryDirectory folder{"defaults"};
    std::filesystem::path file = folder.path() / "UserDefaults.json";

    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void writeRaw(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    std::string readRaw(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
};

// A folder whose writes fail on demand: a small tmpfs filled up (ENOSPC) when the test may
// mount one, else a file-size limit on this process (EFBIG) that refuses every write.
class FailingDisk {
public:
    // The mount needs privileges, and its success picks which way the other methods work. For the
    // fallback, SIGXFSZ must be ignored: its default action ends the process, while ignoring it
    // makes an oversized write fail with EFBIG. The current limit is saved for recover().
    FailingDisk() {
        mounted_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, "size=256k,mode=0700") == 0;
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &limit_);
    }
    // Unmounting has to happen in this body because `folder_` is destroyed after it and should
    // find its own directory again, not a mount point. MNT_DETACH works even if a file there is
    // still open.
    ~FailingDisk() {
        recover();
        if (mounted_)
            ::umount2(folder_.path().c_str(), MNT_DETACH);
    }
    const std::filesystem::path& path() const { return folder_.path(); }
    void fail() {
        if (mounted_) {
            std::ofstream filler(path() / "filler", std::ios::binary);
            // A 256 KiB tmpfs takes at most 64 of these 4 KiB blocks, so the loop below soon ends
            // with a failed write.
            const std::string block(4096, 'f');
            while (filler.write(block.data(), block.size()))
                ;
        } else {
            // Only the soft limit is lowered. The hard limit stays, so recover() can raise the
            // soft one again without privileges. Until then the limit applies to the whole
            // process, not just this folder.
            rlimit small = limit_;
            small.rlim_cur = 1; // no file may grow past its first byte
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
    }
    // May run twice, since the destructor calls it again: removing a missing file returns false
    // without throwing, and setting the same limit again changes nothing.
    void recover() {
        if (mounted_)
            std::filesystem::remove(path() / "filler");
        else
            ::setrlimit(RLIMIT_FSIZE, &limit_);
    }

private:
    TestSupport::TemporaryDirectory folder_{"full-disk"};
    bool mounted_ = false;
    rlimit limit_{};
};

} // namespace

TEST_F(UserDefaultsTest, AbsentKeysReadAsNothingFalseOrZero) {
    UserDefaults defaults(file);
    EXPECT_FALSE(defaults.boolForKey("hasRunBefore"));
    EXPECT_FALSE(defaults.stringForKey("environment"));
    EXPECT_FALSE(defaults.dataForKey("appFeatureEntity"));
    EXPECT_FALSE(defaults.arrayForKey("list"));
    EXPECT_EQ(defaults.integerForKey("n"), 0);
    EXPECT_FALSE(std::filesystem::exists(file)); // reading alone writes nothing
}

TEST_F(UserDefaultsTest, EveryKindSurvivesARestart) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A plain JSON round trip could lose several of these. -9007199254740993 is one past 2^53 in
    // size and has no exact double, 2.0 must not return as the integer 2, and infinity, dates and
    // bytes have no JSON form of their own.
    const Dictionary stored{
        {"environment", "dev"},
        {"hasRunBefore", true},
        {"count", std::int64_t{-9007199254740993}},
        {"ratio", 2.0},
        {"infinite", std::numeric_limits<double>::infinity()},
        {"when", Date::fromTimeIntervalSinceReferenceDate(1234.5)},
        {"blob", Data(std::vector<std::uint8_t>{0, 255, 10})},
        {"list", Array{"a", 1, Array{}}},
        // Looks like the file's own markers: must still come back as a dictionary.
        {"tricky", Dictionary{{"$data", "not base64"}}},
        {"nested", Dictionary{{"$dict", Dictionary{{"$date", 1}}}, {"other", false}}},
    };
    {
        UserDefaults defaults(file);
        for (const auto& [key, value] : stored)
            defaults.set(value, key);
        // NaN is kept out of the table because it never equals itself, so EXPECT_EQ would fail
        // even after a correct restart.
        defaults.set(nan, "nan");
    }
    UserDefaults reopened(file);
    for (const auto& [key, value] : stored)
        EXPECT_EQ(reopened.objectForKey(key), value) << key;
    EXPECT_TRUE(std::isnan(reopened.doubleForKey("nan")));
    EXPECT_EQ(reopened.stringForKey("environment"), "dev");
    EXPECT_TRUE(reopened.boolForKey("hasRunBefore"));
    EXPECT_EQ(reopened.integerForKey("ratio"), 2);
    EXPECT_EQ(reopened.doubleForKey("count"), -9007199254740992.0);
    EXPECT_FALSE(reopened.stringForKey("hasRunBefore")); // no conversions between kinds
}

TEST_F(UserDefaultsTest, SettingNothingAndRemoveObjectDeleteTheKeyOnDisk) {
    {
        UserDefaults defaults(file);
        defaults.set("dev", "environment");
        defaults.set("x", "other");
        defaults.set(std::nullopt, "environment");
        defaults.removeObject("other");
    }
    UserDefaults reopened(file);
    EXPECT_FALSE(reopened.objectForKey("environment"));
    EXPECT_FALSE(reopened.objectForKey("other"));
}

TEST_F(UserDefaultsTest, CodableValuesAreStoredAsJSONData) {
    UserDefaults defaults(file);
    defaults.setCodable({{"isPaymentEnabled", false}, {"isLabTestEnabled", true}}, "appFeatureEntity");
    EXPECT_EQ(defaults.dataForKey("appFeatureEntity")->toString(),
              R"({"isLabTestEnabled":true,"isPaymentEnabled":false})");
    EXPECT_EQ(defaults.codableForKey("appFeatureEntity"),
              (nlohmann::json{{"isPaymentEnabled", false}, {"isLabTestEnabled", true}}));
    // A JSON null is a value here: four bytes are stored and the key stays, unlike set() with
    // nullopt, which deletes it.
    defaults.setCodable(nullptr, "appFeatureEntity");
    EXPECT_EQ(defaults.dataForKey("appFeatureEntity")->toString(), "null");
    defaults.set(Data(std::string_view("{not json")), "broken");
    EXPECT_FALSE(defaults.codableForKey("broken"));
    defaults.set("text, not data", "text");
    EXPECT_FALSE(defaults.codableForKey("text"));
}

TEST_F(UserDefaultsTest, WritesAtomicallyWithOwnerOnlyPermissionsAndNoTemporaries) {
    UserDefaults defaults(file);
    for (int i = 0; i < 5; ++i)
        defaults.set(i, "counter");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"UserDefaults.json"});
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UserDefaultsTest, CorruptFileIsReportedKeptAsideAndReplaced) {
    // Four ways to be unreadable: JSON cut off before its closing brace, valid JSON whose top
    // level is not a dictionary, a $data marker whose text is not base64, and bytes that are not
    // UTF-8.
    const std::string cases[] = {"{\"environment\": \"dev\"", "[1, 2]", "{\"blob\": {\"$data\": \"@@@\"}}",
                                 "\xFF\xFE"};
    for (const auto& garbage : cases) {
        // Without emptying the folder, the copy from the round before would hold the .corrupt name
        // and this round's would get a number, as the next test shows.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove(entry);
        writeRaw(garbage);
        LogCapture capture;
        {
            UserDefaults defaults(file);
            EXPECT_FALSE(defaults.stringForKey("environment"));
            defaults.set("stage", "environment");
        }
        EXPECT_TRUE(capture.contains(file.string() + " ")) << garbage;
        EXPECT_TRUE(capture.contains("kept the unreadable file as " + file.string() + ".corrupt")) << garbage;
        EXPECT_EQ(capture.records().at(0).level, LogLevel::error);
        EXPECT_EQ(readRaw(file.string() + ".corrupt"), garbage);
        EXPECT_EQ(UserDefaults(file).stringForKey("environment"), "stage");
    }
}

TEST_F(UserDefaultsTest, ASecondCorruptionKeepsTheFirstCopy) {
    for (const char* garbage : {"first", "second"}) {
        writeRaw(garbage);
        LogCapture capture;
        // Opening the store and reading one key is enough to move the bad file aside. The first
        // round takes .corrupt; the second finds that name in use and takes .corrupt.2.
        UserDefaults(file).boolForKey("any");
    }
    EXPECT_EQ(readRaw(file.string() + ".corrupt"), "first");
    EXPECT_EQ(readRaw(file.string() + ".corrupt.2"), "second");
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
    {
        UserDefaults defaults(file);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // `t` is copied because the loop changes it while threads run; `defaults` is shared by
            // reference, so the threads must be joined before this block ends. The 4 x 10 keys are
            // distinct, and a save that wrote an older snapshot over a newer one could leave some
            // missing.
            threads.emplace_back([&, t] {
                for (int i = 0; i < 10; ++i)
                    defaults.set(i, "k" + std::to_string(t) + "-" + std::to_string(i));
            });
        }
        for (auto& thread : threads)
            thread.join();
    }
    UserDefaults reopened(file);
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(reopened.integerForKey("k" + std::to_string(t) + "-" + std::to_string(i)), i);
    }
}

TEST(UserDefaults, StandardLivesInTheDataFolder) {
    // The standard store is shared by the whole process; nullptr drops any replacement an earlier
    // test set, and the same call at the end does so for later tests.
    UserDefaults::setStandard(nullptr);
    EXPECT_EQ(UserDefaults::standard().file(), applicationDataDirectory() / "UserDefaults.json");
    TestSupport::TemporaryDirectory folder("defaults");
    auto replacement = std::make_shared<UserDefaults>(folder.path() / "d.json");
    UserDefaults::setStandard(replacement);
    EXPECT_EQ(&UserDefaults::standard(), replacement.get());
    UserDefaults::setStandard(nullptr);
}

TEST_F(UserDefaultsTest, FailedWritesAreReportedKeepTheFileAndAreWrittenAgain) {
    FailingDisk disk;
    const auto path = disk.path() / "UserDefaults.json";
    UserDefaults(path).set("stage", "environment");
    const std::string before = readRaw(path);

    int notifications = 0;
    std::string reason;
    auto token = NotificationCenter::defaultCenter().addObserver(
        UserDefaults::didFailToSaveNotification, nullptr, std::nullopt,
        [&](const Notification& notification) {
            ++notifications;
            if (auto error = notification.userInfoValue<std::string>("error"))
                reason = *error;
        });
    LogCapture capture;
    disk.fail();
    {
        UserDefaults defaults(path);
        // Each set() tries to save and each failed try posts one notification before set()
        // returns: 40 here, and synchronize() below makes it 41.
        for (int i = 0; i < 40; ++i)
            defaults.set(std::string(1000, 'v'), "key" + std::to_string(i));
        EXPECT_EQ(notifications, 40);
        EXPECT_NE(reason.find(path.string()), std::string::npos) << reason;
        EXPECT_FALSE(defaults.synchronize());
        EXPECT_EQ(notifications, 41);
        // The earlier file is whole; the values live on in memory.
        EXPECT_EQ(readRaw(path), before);
        EXPECT_EQ(defaults.stringForKey("key39"), std::string(1000, 'v'));
        std::vector<std::string> failures;
        for (const auto& message : capture.messages())
            if (message.find("could not save") != std::string::npos)
                failures.push_back(message);
        EXPECT_EQ(failures.size(), 1u) << "one line per kind of failure, not per value";

        disk.recover();
        EXPECT_TRUE(defaults.synchronize());
        EXPECT_TRUE(defaults.synchronize()); // nothing left to write
    }
    UserDefaults reopened(path);
    EXPECT_EQ(reopened.stringForKey("environment"), "stage");
    EXPECT_EQ(reopened.stringForKey("key39"), std::string(1000, 'v'));
    EXPECT_TRUE(capture.contains("again after an earlier failure"));

    // A change left unsaved is written when the defaults go away, once the disk has room.
    disk.fail();
    {
        // This set() fails while the disk refuses writes and posts notification 42. The disk
        // recovers before the block ends, so the save made on destruction succeeds and the count
        // stays at 42.
        UserDefaults defaults(path);
        defaults.set(std::string(8000, 'w'), "late");
        disk.recover();
    }
    EXPECT_EQ(UserDefaults(path).stringForKey("late"), std::string(8000, 'w'));
    EXPECT_EQ(notifications, 42);
}
