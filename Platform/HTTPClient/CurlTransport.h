#pragma once
// Moves requests over the wire for one session. Each call drives its own transfer on the
// calling thread (no hand-over to another thread), on a libcurl multi handle taken from the
// session's pool of idle ones, so the next call finds the connection still open (HTTP/1.1
// keep-alive, HTTP/2). Calls at the same time run in parallel on handles of their own. TLS
// peers are always verified.

#include "Foundation/Data.h"
#include "Foundation/HTTPURLResponse.h"
#include "Foundation/URLError.h"
#include "Foundation/URLRequest.h"
#include "HTTPClient/TaskMetrics.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace HTTPClient {

class CurlTransport {
public:
    struct Options {
        std::size_t maximumResponseSize = 0;
        long maximumRedirects = 0; // followed for GET only
        std::optional<std::filesystem::path> additionalCertificateAuthorityFile;
    };
    struct Result {
        std::optional<Foundation::URLError> error;
        std::optional<Foundation::HTTPURLResponse> response;
        Foundation::Data body;
        TaskMetrics metrics;
    };
    using TransferID = std::uint64_t;

    explicit CurlTransport(Options options);
    // No call may still be running (a session outlives the calls made on it).
    ~CurlTransport();
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    // Sends `request` and blocks until its transfer ends. `started` gets the transfer's ID (for
    // cancel from another thread) before anything is sent. `request` must have an absolute
    // http(s) URL and clean header fields.
    Result perform(const Foundation::URLRequest& request, const std::function<void(TransferID)>& started);
    // Ends the transfer as cancelled unless it has already ended.
    void cancel(TransferID id);
    std::size_t activeTransferCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace HTTPClient
