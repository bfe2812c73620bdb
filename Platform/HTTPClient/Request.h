#pragma once
// One data request of a session, from the URL request the caller gave to its last attempt.
// A response call (responseData, responseDecodable) runs it and blocks the calling worker
// thread until the last attempt ends: adapt, send, validate, read the body, and on failure ask
// the interceptor whether to go again. Any thread may cancel it meanwhile. An attempt after a
// timeout has only what the timed-out attempt left of its time-out.

#include "Foundation/Data.h"
#include "Foundation/HTTPURLResponse.h"
#include "Foundation/URLRequest.h"
#include "Foundation/UUID.h"
#include "HTTPClient/Error.h"
#include "HTTPClient/JSONResponse.h"
#include "HTTPClient/TaskMetrics.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HTTPClient {

class EventMonitor;
class Session;
struct RequestAttempt;

class Request : public std::enable_shared_from_this<Request> {
public:
    // Made by Session::request.
    Request(std::weak_ptr<Session> session, Foundation::URLRequest urlRequest);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    const Foundation::UUID& id() const { return id_; }
    // The URL request the caller gave.
    const Foundation::URLRequest& convertible() const { return initial_; }
    // The last URL request sent (after adaptation); nil before the first attempt.
    std::optional<Foundation::URLRequest> lastRequest() const;
    // The answer of the last attempt, if one came.
    std::optional<Foundation::HTTPURLResponse> response() const;
    // Retries so far: 0 while the first attempt runs and when it fails.
    int retryCount() const;
    std::vector<TaskMetrics> allMetrics() const;
    // The error the request ended with.
    std::optional<Error> error() const;
    bool isFinished() const;
    // "GET https://host/path (200)", "GET https://host/path" without an answer, or
    // "No request created yet." before anything was sent.
    std::string description() const;

    // Status 200...299 and the Accept rule (see ResponseValidation) for every attempt.
    Request& validate();
    // Ends the request as cancelled, wherever it is; the blocked caller gets Error (cancelled).
    void cancel();
    bool isCancelled() const;

    // Blocking; never on the main thread. The body; an empty one is an error except for 204,
    // 205 and HEAD. Throws Error.
    Foundation::Data responseData();
    // Blocking; never on the main thread. The body decoded as T by the strict JSON decoder.
    template <class T> T responseDecodable() {
        std::optional<T> value;
        run([&](const Foundation::Data& data, const Foundation::HTTPURLResponse& response) {
            if (data.isEmpty())
                throw Error::emptyResponse(response.statusCode());
            value.emplace(decodeJSON<T>(data));
        });
        return std::move(*value);
    }

    // Runs the attempts, handing each accepted answer to `serialize` (which may take the body,
    // and throws to refuse it).
    using Serializer = std::function<void(Foundation::Data&, const Foundation::HTTPURLResponse&)>;
    void run(const Serializer& serialize);

private:
    struct State;
    // How a step of run() ended: go on (no failure), fail, or stop because cancel() came first.
    struct Outcome {
        bool cancelled = false;
        std::optional<Error> failure = std::nullopt;
    };
    void markStarted();
    // One attempt: adapt, send, validate and decode, then tell the monitors how it went.
    Outcome runAttempt(Session& session, const Serializer& serialize);
    Outcome adapt(Session& session, Foundation::URLRequest& request);
    Outcome send(Session& session, Foundation::URLRequest&& request, const Serializer& serialize,
                 RequestAttempt* record);
    Outcome retryDecision(Session& session, const Error& failure);
    bool waitForDelay(double seconds);
    void countRetry(Session& session);
    void notifyMonitors(Session& session, std::function<void(EventMonitor&, const Request&)> event);
    // The exits of run(): record the end and tell the monitors. The failing one returns the
    // error for run() to throw.
    void finish(Session* session, const std::optional<Error>& error);
    void finishWithSuccess(Session& session);
    Error finishWithError(Session* session, Error error);
    Error cancelledError() const;
    const Foundation::UUID id_;
    const std::weak_ptr<Session> session_;
    const Foundation::URLRequest initial_;
    const std::unique_ptr<State> state_;
};

} // namespace HTTPClient
