/*
 * Forwards adapt and retry to whichever interceptor is installed at that moment, or answers for
 * itself when there is none. Both go through interceptor(), which copies the shared pointer under
 * the lock.
 */
#include "VantraCore/NetworkServices/Helpers/VTRequestInterceptorSlot.h"

namespace VantraCore {

std::shared_ptr<HTTPClient::RequestInterceptor> VTRequestInterceptorSlot::interceptor() const {
    Foundation::MutexLock lock(mutex_);
    return interceptor_;
}

void VTRequestInterceptorSlot::setInterceptor(std::shared_ptr<HTTPClient::RequestInterceptor> interceptor) {
    Foundation::MutexLock lock(mutex_);
    interceptor_ = std::move(interceptor);
}

void VTRequestInterceptorSlot::adapt(const Foundation::URLRequest& urlRequest, HTTPClient::Session& session,
                                     std::function<void(HTTPClient::AdaptResult)> completion) {
    // The copy keeps the interceptor alive if another thread replaces it meanwhile, and the call
    // runs with the mutex free, so it may itself install another one.
    if (auto installed = interceptor())
        return installed->adapt(urlRequest, session, std::move(completion));
    completion(HTTPClient::AdaptResult::success(urlRequest));
}

void VTRequestInterceptorSlot::retry(const HTTPClient::Request& request, HTTPClient::Session& session,
                                     const HTTPClient::Error& error,
                                     std::function<void(HTTPClient::RetryResult)> completion) {
    if (auto installed = interceptor())
        return installed->retry(request, session, error, std::move(completion));
    // Without an interceptor the completion must still be called, or the request would wait for a
    // decision.
    completion(HTTPClient::RetryResult::doNotRetry());
}

} // namespace VantraCore
