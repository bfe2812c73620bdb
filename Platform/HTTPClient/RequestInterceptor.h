#pragma once
// The session's hooks around every attempt: adapt a request before it is sent (retries
// included) and decide after a failed attempt whether to send it again. Both are called on the
// thread running the request, so several requests may call them at once: implementations must be
// thread-safe. Completions may be called from any thread, at once or later; each must be called
// exactly once.

#include "Foundation/Clock.h"
#include "Foundation/URLRequest.h"
#include "HTTPClient/Error.h"

#include <exception>
#include <functional>
#include <optional>

namespace HTTPClient {

class Request;
class Session;

struct AdaptResult {
    std::optional<Foundation::URLRequest> request;
    std::exception_ptr error;

    static AdaptResult success(Foundation::URLRequest request) { return {std::move(request), nullptr}; }
    static AdaptResult failure(std::exception_ptr error) { return {std::nullopt, std::move(error)}; }
};

class RetryResult {
public:
    enum class Kind { retry, retryWithDelay, doNotRetry, doNotRetryWithError };

    static RetryResult retry() { return RetryResult(Kind::retry); }
    static RetryResult retryWithDelay(Foundation::TimeInterval seconds) {
        RetryResult result(Kind::retryWithDelay);
        result.delay_ = seconds;
        return result;
    }
    static RetryResult doNotRetry() { return RetryResult(Kind::doNotRetry); }
    static RetryResult doNotRetryWithError(std::exception_ptr error) {
        RetryResult result(Kind::doNotRetryWithError);
        result.error_ = std::move(error);
        return result;
    }

    Kind kind() const { return kind_; }
    bool retryRequired() const { return kind_ == Kind::retry || kind_ == Kind::retryWithDelay; }
    Foundation::TimeInterval delay() const { return delay_; }
    std::exception_ptr error() const { return error_; }

private:
    explicit RetryResult(Kind kind) : kind_(kind) {}
    Kind kind_;
    Foundation::TimeInterval delay_ = 0;
    std::exception_ptr error_;
};

class RequestInterceptor {
public:
    virtual ~RequestInterceptor() = default;

    // Default: the request unchanged.
    virtual void adapt(const Foundation::URLRequest& urlRequest, Session& session,
                       std::function<void(AdaptResult)> completion);
    // Called after every failed attempt (transport, validation, decoding). Default: do not retry.
    virtual void retry(const Request& request, Session& session, const Error& error,
                       std::function<void(RetryResult)> completion);
};

} // namespace HTTPClient
