/*
 * Holds what the requests of one client share: configuration, interceptor, monitors and a single
 * transport. Requests are created here but run on their callers' threads, which come back to the
 * session for these parts.
 */
#include "HTTPClient/Session.h"

#include "HTTPClient/CurlTransport.h"

namespace HTTPClient {

// The transport options read the member configuration_, since the parameter has already been moved
// from; configuration_ must therefore stay declared before transport_.
Session::Session(Configuration configuration, std::shared_ptr<RequestInterceptor> interceptor,
                 std::vector<std::shared_ptr<EventMonitor>> eventMonitors)
    : configuration_(std::move(configuration)), interceptor_(std::move(interceptor)),
      eventMonitors_(std::move(eventMonitors)),
      transport_(std::make_unique<CurlTransport>(CurlTransport::Options{
          .maximumResponseSize = configuration_.maximumResponseSize,
          .maximumRedirects = configuration_.maximumRedirects,
          .connectTimeout = configuration_.timeoutIntervalForConnect,
          .additionalCertificateAuthorityFile = configuration_.additionalCertificateAuthorityFile})) {}

std::shared_ptr<Session> Session::make(Configuration configuration,
                                       std::shared_ptr<RequestInterceptor> interceptor,
                                       std::vector<std::shared_ptr<EventMonitor>> eventMonitors) {
    return std::shared_ptr<Session>(
        new Session(std::move(configuration), std::move(interceptor), std::move(eventMonitors)));
}

Session::~Session() = default;

std::shared_ptr<Request> Session::request(Foundation::URLRequest urlRequest) {
    // The request gets a weak reference, which needs the shared owner that make() sets up. If the
    // session is gone when the request runs, it ends as cancelled.
    return std::make_shared<Request>(weak_from_this(), std::move(urlRequest));
}

std::size_t Session::activeTransferCount() const {
    return transport_->activeTransferCount();
}

} // namespace HTTPClient
