#pragma once
// Observes a session's requests: every attempt with its answer, body, metrics and error, each
// retry, and the end of each request. Events arrive on the monitor's own serial queue, in order.

#include "Foundation/Data.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/HTTPURLResponse.h"
#include "Foundation/URLRequest.h"
#include "HTTPClient/Error.h"
#include "HTTPClient/TaskMetrics.h"

#include <optional>

namespace HTTPClient {

class Request;

// One attempt as it ended. `request` is nil when adaptation failed before anything was sent;
// `metrics` is nil when nothing reached the transport.
struct RequestAttempt {
    int retryCount = 0;
    std::optional<Foundation::URLRequest> request;
    std::optional<Foundation::HTTPURLResponse> response;
    Foundation::Data data;
    std::optional<TaskMetrics> metrics;
    std::optional<Error> error;
};

class EventMonitor {
public:
    virtual ~EventMonitor() = default;

    // The queue the session delivers this monitor's events on.
    virtual Foundation::DispatchQueue queue() const;

    virtual void requestDidFinishAttempt(const Request&, const RequestAttempt&) {}
    virtual void requestIsRetrying(const Request&) {}
    // Once per request, after its last attempt.
    virtual void requestDidFinish(const Request&) {}
};

} // namespace HTTPClient
