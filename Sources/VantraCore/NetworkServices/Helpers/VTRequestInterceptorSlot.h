#pragma once
// The session's one request interceptor, made with the session: it hands every adapt and retry
// to the interceptor installed in it (the token interceptor), and until one is installed sends
// requests unchanged and retries nothing. Installing may happen from any thread at any time.

#include "Foundation/Concurrency/Mutex.h"
#include "HTTPClient/RequestInterceptor.h"

#include <memory>

namespace VantraCore {

class VTRequestInterceptorSlot final : public HTTPClient::RequestInterceptor {
public:
    std::shared_ptr<HTTPClient::RequestInterceptor> interceptor() const;
    void setInterceptor(std::shared_ptr<HTTPClient::RequestInterceptor> interceptor);

    void adapt(const Foundation::URLRequest& urlRequest, HTTPClient::Session& session,
               std::function<void(HTTPClient::AdaptResult)> completion) override;
    void retry(const HTTPClient::Request& request, HTTPClient::Session& session,
               const HTTPClient::Error& error,
               std::function<void(HTTPClient::RetryResult)> completion) override;

private:
    mutable Foundation::Mutex mutex_;
    std::shared_ptr<HTTPClient::RequestInterceptor> interceptor_ VT_GUARDED_BY(mutex_);
};

} // namespace VantraCore
