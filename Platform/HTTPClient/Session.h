#pragma once
// An HTTP session: default headers, time-outs and limits, one request interceptor, event
// monitors, and its own transport (each call drives its transfer on its own thread; connections
// stay open for later calls). Make requests with request(); run them with a response call on a
// worker thread (never the main thread):
//
//     auto session = Session::make(configuration, interceptor, {logger});
//     Foundation::Data body = session->request(urlRequest)->validate().responseData();
//
// Only http and https URLs are sent; anything else (the empty file URL request) fails locally.

#include "Foundation/URLRequest.h"
#include "HTTPClient/EventMonitor.h"
#include "HTTPClient/Request.h"
#include "HTTPClient/RequestInterceptor.h"
#include "HTTPClient/SessionConfiguration.h"

#include <memory>
#include <vector>

namespace HTTPClient {

class CurlTransport;

class Session : public std::enable_shared_from_this<Session> {
public:
    using Configuration = SessionConfiguration;

    static std::shared_ptr<Session> make(Configuration configuration = {},
                                         std::shared_ptr<RequestInterceptor> interceptor = nullptr,
                                         std::vector<std::shared_ptr<EventMonitor>> eventMonitors = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::shared_ptr<Request> request(Foundation::URLRequest urlRequest);

    const Configuration& configuration() const { return configuration_; }
    const std::shared_ptr<RequestInterceptor>& interceptor() const { return interceptor_; }
    const std::vector<std::shared_ptr<EventMonitor>>& eventMonitors() const { return eventMonitors_; }
    // Transfers started and not yet ended (0 when nothing is left running).
    std::size_t activeTransferCount() const;

    CurlTransport& transport() { return *transport_; }

private:
    Session(Configuration configuration, std::shared_ptr<RequestInterceptor> interceptor,
            std::vector<std::shared_ptr<EventMonitor>> eventMonitors);

    Configuration configuration_;
    std::shared_ptr<RequestInterceptor> interceptor_;
    std::vector<std::shared_ptr<EventMonitor>> eventMonitors_;
    std::unique_ptr<CurlTransport> transport_;
};

} // namespace HTTPClient
