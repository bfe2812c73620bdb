#pragma once
// For tests: while one exists, log records are collected here instead of going to stderr.
//
//     Foundation::LogCapture capture;
//     logger.error("Custom font %s not properly installed.", {name});
//     EXPECT_TRUE(capture.contains("Custom font <private> not properly installed."));

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/LogSink.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class LogCapture {
public:
    LogCapture();
    ~LogCapture(); // puts the previous writer back
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogRecord> records() const;
    std::vector<std::string> messages() const;
    // True when any captured message contains `text`.
    bool contains(std::string_view text) const;
    void clear();

private:
    // Shared with the installed writer, so a record written on another thread while the capture
    // ends never reaches freed memory.
    struct State {
        Mutex mutex;
        std::vector<LogRecord> records VT_GUARDED_BY(mutex);
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    LogSink::Writer previous_;
};

} // namespace Foundation
