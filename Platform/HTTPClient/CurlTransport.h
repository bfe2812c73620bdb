#pragma once
// Moves requests over the wire for one session: a libcurl multi handle driven by one worker
// thread, so connections (HTTP/1.1 keep-alive, HTTP/2 streams) are shared by every request of
// the session. TLS peers are always verified. Completions run on the worker thread: keep them short.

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
    using Completion = std::function<void(Result)>;
    using TransferID = std::uint64_t;

    explicit CurlTransport(Options options);
    // Ends every transfer still running (completed as cancelled) and stops the worker.
    ~CurlTransport();
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    // `request` must have an absolute http(s) URL and clean header fields.
    TransferID start(const Foundation::URLRequest& request, Completion completion);
    // Completes the transfer as cancelled unless it has already ended.
    void cancel(TransferID id);
    std::size_t activeTransferCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace HTTPClient
