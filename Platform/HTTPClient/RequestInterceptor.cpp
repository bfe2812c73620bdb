/*
 * Lets an interceptor override one hook alone: each default completes on the calling thread before
 * it returns, so the request's wait has nothing to block for.
 */
#include "HTTPClient/RequestInterceptor.h"

namespace HTTPClient {

void RequestInterceptor::adapt(const Foundation::URLRequest& urlRequest, Session&,
                               std::function<void(AdaptResult)> completion) {
    completion(AdaptResult::success(urlRequest));
}

void RequestInterceptor::retry(const Request&, Session&, const Error&,
                               std::function<void(RetryResult)> completion) {
    completion(RetryResult::doNotRetry());
}

} // namespace HTTPClient
