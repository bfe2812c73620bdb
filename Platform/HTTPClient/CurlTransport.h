#pragma once
// Moves requests over the wire for one session. Each call drives its own transfer on the
// calling thread (no hand-over to another thread), on a libcurl multi handle taken from the
// session's pool of idle ones, so the next call finds the connection still open (HTTP/1.1
// keep-alive, HTTP/2). Calls at the same time run in parallel on handles of their own, and
// share no lock on the way: a contended lock puts the thread to sleep, and waking it costs more
// than the whole local request. TLS peers are always verified. Redirects are followed here, one
// hop at a time, so each target is checked before anything goes to it (see TransportSecurity);
// proxies from the environment never apply to this machine's own addresses.

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Data.h"
#include "Foundation/HTTPURLResponse.h"
#include "Foundation/URLError.h"
#include "Foundation/URLRequest.h"
#include "HTTPClient/TaskMetrics.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>

namespace HTTPClient {

class CurlTransport {
public:
    struct Options {
        std::size_t maximumResponseSize = 0;
        long maximumRedirects = 0; // followed for GET only
        // The longest the connection (TCP and TLS handshake) may take; never longer than the
        // request's own time-out.
        double connectTimeout = 10;
        std::optional<std::filesystem::path> additionalCertificateAuthorityFile;
    };
    struct Result {
        std::optional<Foundation::URLError> error;
        std::unique_ptr<const Foundation::HTTPURLResponse> response; // kept as it is by the request
        Foundation::Data body;
        TaskMetrics metrics;
    };
    // Lets any thread end the transfers this is handed to: the one running now at once, any
    // later one before it sends anything. It must outlive every perform() it is handed to.
    class Cancellation {
    public:
        void cancel();
        bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }

    private:
        friend CurlTransport;
        std::atomic<bool> cancelled_{false};
        Foundation::Mutex mutex_;
        void* running_ VT_GUARDED_BY(mutex_) = nullptr; // the multi handle of the transfer now running
    };

    explicit CurlTransport(Options options);
    // No call may still be running (a session outlives the calls made on it).
    ~CurlTransport();
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    // Sends `request` and blocks until its transfer ends or `cancellation` ends it. `request`
    // must have an absolute http(s) URL and clean header fields.
    Result perform(const Foundation::URLRequest& request, Cancellation& cancellation);
    std::size_t activeTransferCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace HTTPClient
