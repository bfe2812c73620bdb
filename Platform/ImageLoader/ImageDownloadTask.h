#pragma once
// A handle on one running image download: cancel() from any thread ends the transfer and
// guarantees the completion never runs.

#include "Foundation/Concurrency/Mutex.h"

#include <atomic>
#include <memory>

namespace HTTPClient {
class Request;
}

namespace ImageLoader {

class ImageDownloadTask {
public:
    void cancel();
    bool isCancelled() const { return cancelled_; }
    // Called by the downloader once the request exists; cancels it at once if already cancelled.
    void attach(std::shared_ptr<HTTPClient::Request> request);

private:
    std::atomic<bool> cancelled_{false};
    Foundation::Mutex mutex_;
    std::shared_ptr<HTTPClient::Request> request_ VT_GUARDED_BY(mutex_);
};

} // namespace ImageLoader
