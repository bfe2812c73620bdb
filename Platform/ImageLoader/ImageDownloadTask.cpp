/*
 * Lets cancel() and attach() run in either order on different threads: each writes its own part
 * before reading the other's, so at least one of them cancels the request.
 */
#include "ImageLoader/ImageDownloadTask.h"

#include "HTTPClient/Request.h"

namespace ImageLoader {

void ImageDownloadTask::cancel() {
    cancelled_ = true;
    std::shared_ptr<HTTPClient::Request> request;
    {
        Foundation::MutexLock lock(mutex_);
        request = request_;
    }
    if (request)
        request->cancel();
}

void ImageDownloadTask::attach(std::shared_ptr<HTTPClient::Request> request) {
    {
        Foundation::MutexLock lock(mutex_);
        request_ = request;
    }
    if (cancelled_)
        request->cancel();
}

} // namespace ImageLoader
