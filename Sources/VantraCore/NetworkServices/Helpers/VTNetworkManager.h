#pragma once
// The app's HTTP session, through which every request of the app's own code goes, so all of
// them pass the same request interceptor and the same request logger. Services hold it as
// VTNetworkManagerProvider.

#include "Foundation/Concurrency/Mutex.h"
#include "HTTPClient/Session.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManagerProvider.h"

#include <memory>

namespace VantraCore {

class VTRequestInterceptorSlot;
class VantraNetworkLogger;

class VTNetworkManager final : public VTNetworkManagerProvider {
public:
    // Made on first use, with its session, interceptor slot and logger; lives until the process ends.
    static const std::shared_ptr<VTNetworkManager>& shared();

    // The session's configuration: the client's default headers naming the app, and the extra
    // certificate authority of the current environment's settings, if any.
    static HTTPClient::SessionConfiguration sessionConfiguration();

    // The session for the current environment's settings. It is made again, with the same
    // interceptor and logger, when they name another certificate authority than the one it
    // trusts (the patient chose another environment), as every request already goes to the
    // current environment's servers; requests still running keep the session they began on.
    std::shared_ptr<HTTPClient::Session> sessionManager() const;
    // The adapter and retrier of every request (the token interceptor); none until installed.
    std::shared_ptr<HTTPClient::RequestInterceptor> interceptor() const;
    void setInterceptor(std::shared_ptr<HTTPClient::RequestInterceptor> interceptor);

    using VTNetworkManagerProvider::makeAPICall;
    Foundation::Data makeAPICall(const Foundation::URLRequest& urlRequest) override;
    void makeDecodingAPICall(const Foundation::URLRequest& urlRequest, const BodyReader& read) override;

private:
    VTNetworkManager();

    std::shared_ptr<VTRequestInterceptorSlot> interceptorSlot_;
    std::shared_ptr<VantraNetworkLogger> logger_;
    mutable Foundation::Mutex mutex_;
    mutable std::shared_ptr<HTTPClient::Session> sessionManager_ VT_GUARDED_BY(mutex_);
};

} // namespace VantraCore
