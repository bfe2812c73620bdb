#pragma once
// Timings and facts of one attempt's transfer, as the transport measured them.

#include "Foundation/Clock.h"

#include <cstddef>
#include <string>

namespace HTTPClient {

struct TaskMetrics {
    Foundation::TimeInterval fetchStart = 0; // on the current clock
    // Seconds from the start of the transfer until each step ended.
    double nameLookup = 0;
    double connect = 0;
    double secureConnection = 0; // 0 for plain HTTP
    double firstByte = 0;
    double total = 0;
    long redirectCount = 0;
    std::string httpVersion;       // "HTTP/1.1", "HTTP/2"
    bool reusedConnection = false; // no new connection was opened
    std::size_t requestBodyBytes = 0;
    std::size_t responseBodyBytes = 0;
    // The whole request, head and body, went on the wire: the server may have acted on it even
    // when no answer came.
    bool requestSent = false;
};

} // namespace HTTPClient
