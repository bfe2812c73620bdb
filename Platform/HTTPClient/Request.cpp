#include "HTTPClient/Request.h"

#include "Foundation/FatalError.h"
#include "Foundation/Thread.h"
#include "HTTPClient/CurlTransport.h"
#include "HTTPClient/EventMonitor.h"
#include "HTTPClient/ResponseValidation.h"
#include "HTTPClient/Session.h"

#include <array>
#include <condition_variable>
#include <mutex>

namespace HTTPClient {
namespace {

using Foundation::URLError;

// The characters of an HTTP token (method, field name), looked up per character: every header
// field of every request goes through here.
constexpr auto tokenCharacters = [] {
    std::array<bool, 256> table{};
    for (int c = '0'; c <= '9'; ++c)
        table[c] = true;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = table[c - 'a' + 'A'] = true;
    for (char c : std::string_view("!#$%&'*+-.^_`|~"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool isToken(std::string_view text) {
    if (text.empty())
        return false;
    for (unsigned char c : text)
        if (!tokenCharacters[c])
            return false;
    return true;
}

bool isFieldValue(std::string_view text) {
    for (unsigned char c : text)
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    return true;
}

// What can be refused before anything goes on the wire: no URL, a scheme other than http(s)
// (the empty file URL request), no host, or a method or header field that would change the
// request line or add lines of its own.
std::optional<Error> localFailure(const Foundation::URLRequest& request) {
    if (!request.url())
        return Error::invalidURL("(none)");
    const auto& url = *request.url();
    // Schemes, like field names, compare without regard to ASCII case.
    const auto& scheme = url.scheme();
    using Foundation::HTTPHeaderFields;
    if (!scheme ||
        !(HTTPHeaderFields::namesEqual(*scheme, "http") || HTTPHeaderFields::namesEqual(*scheme, "https")))
        return Error::transport(URLError(URLError::Code::unsupportedURL, url.absoluteString()));
    if (auto host = url.host(); !host || host->empty())
        return Error::transport(URLError(URLError::Code::badURL, url.absoluteString()));
    if (!isToken(request.httpMethod()))
        return Error::encodingFailed("method \"" + request.httpMethod() + "\"");
    for (const auto& [name, value] : request.allHTTPHeaderFields()) {
        if (!isToken(name))
            return Error::encodingFailed("header field name \"" + name + "\"");
        if (!isFieldValue(value))
            return Error::encodingFailed("line break in header field " + name);
    }
    return std::nullopt;
}

} // namespace

struct Request::State {
    std::mutex mutex;
    std::condition_variable changed;
    bool validates = false;
    bool started = false;
    bool finished = false;
    bool cancelled = false;
    int retryCount = 0;
    std::optional<Foundation::URLRequest> lastRequest;
    std::optional<Foundation::HTTPURLResponse> response;
    std::vector<TaskMetrics> metrics;
    std::optional<Error> error;

    // Each wait is one step; an answer for an older step (after a cancel) is dropped.
    std::uint64_t step = 0;
    std::optional<AdaptResult> adapted;
    std::optional<RetryResult> decision;
    bool delayElapsed = false;
    // cancel() ends the running transfer through this; the transport sees nothing else of the request.
    CurlTransport::Cancellation transfer;
    Foundation::Clock::TimerID timer = 0;
    std::shared_ptr<Foundation::Clock> timerClock;

    std::uint64_t beginStep() {
        std::lock_guard lock(mutex);
        adapted.reset();
        decision.reset();
        delayElapsed = false;
        return ++step;
    }
    // Stores an answer for `forStep` and wakes the waiting caller.
    template <class Store> void deliver(std::uint64_t forStep, Store store) {
        {
            std::lock_guard lock(mutex);
            if (forStep != step)
                return;
            store(*this);
        }
        changed.notify_all();
    }
    // Waits until `ready` holds; false when the request was cancelled first.
    template <class Ready> bool wait(Ready ready) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return cancelled || ready(*this); });
        return !cancelled;
    }
};

Request::Request(std::weak_ptr<Session> session, Foundation::URLRequest urlRequest)
    : session_(std::move(session)), initial_(std::move(urlRequest)), state_(std::make_unique<State>()) {}

Request::~Request() = default;

std::optional<Foundation::URLRequest> Request::lastRequest() const {
    std::lock_guard lock(state_->mutex);
    return state_->lastRequest;
}

std::optional<Foundation::HTTPURLResponse> Request::response() const {
    std::lock_guard lock(state_->mutex);
    return state_->response;
}

int Request::retryCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->retryCount;
}

std::vector<TaskMetrics> Request::allMetrics() const {
    std::lock_guard lock(state_->mutex);
    return state_->metrics;
}

std::optional<Error> Request::error() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
}

bool Request::isFinished() const {
    std::lock_guard lock(state_->mutex);
    return state_->finished;
}

bool Request::isCancelled() const {
    std::lock_guard lock(state_->mutex);
    return state_->cancelled;
}

std::string Request::description() const {
    std::lock_guard lock(state_->mutex);
    if (!state_->lastRequest || !state_->lastRequest->url())
        return "No request created yet.";
    std::string text = state_->lastRequest->httpMethod() + " " + state_->lastRequest->url()->absoluteString();
    if (state_->response)
        text += " (" + std::to_string(state_->response->statusCode()) + ")";
    return text;
}

Request& Request::validate() {
    std::lock_guard lock(state_->mutex);
    state_->validates = true;
    return *this;
}

void Request::cancel() {
    Foundation::Clock::TimerID timer;
    std::shared_ptr<Foundation::Clock> clock;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled || state_->finished)
            return;
        state_->cancelled = true;
        timer = state_->timer;
        clock = state_->timerClock;
    }
    state_->changed.notify_all();
    state_->transfer.cancel();
    if (clock && timer)
        clock->cancel(timer);
}

Foundation::Data Request::responseData() {
    Foundation::Data body;
    run([&](Foundation::Data& data, const Foundation::HTTPURLResponse& response) {
        const int status = response.statusCode();
        if (data.isEmpty() && status != 204 && status != 205 && state_->lastRequest->httpMethod() != "HEAD")
            throw Error::emptyResponse(status);
        body = std::move(data);
    });
    return body;
}

void Request::run(const Serializer& serialize) {
    Foundation::dispatchPreconditionNotOnMain();
    auto session = session_.lock();
    {
        std::lock_guard lock(state_->mutex);
        Foundation::precondition(!state_->started, "an HTTPClient::Request runs once");
        state_->started = true;
    }
    auto self = shared_from_this();
    std::weak_ptr<Request> weakSelf = self;
    auto notify = [&](auto event) {
        for (const auto& monitor : session->eventMonitors())
            monitor->queue().async([monitor, self, event] { event(*monitor, *self); });
    };
    auto finish = [&](std::optional<Error> error) {
        {
            std::lock_guard lock(state_->mutex);
            state_->error = error;
            state_->finished = true;
        }
        if (session)
            notify([](EventMonitor& monitor, const Request& request) { monitor.requestDidFinish(request); });
        if (error)
            throw *error;
    };
    if (!session)
        finish(Error::cancelled(initial_.url() ? initial_.url()->absoluteString() : ""));
    const auto& configuration = session->configuration();
    const auto& interceptor = session->interceptor();
    // The attempt's record is only built when someone will read it.
    const bool monitored = !session->eventMonitors().empty();

    for (;;) {
        RequestAttempt record;
        if (monitored)
            record.retryCount = retryCount();
        std::optional<Error> failure;

        // Adapt: the session's defaults first, then the interceptor, before every attempt.
        Foundation::URLRequest request = initial_;
        for (const auto& [name, value] : configuration.headers)
            if (!request.allHTTPHeaderFields().contains(name))
                request.setValue(value, name);
        if (request.timeoutInterval() > configuration.timeoutIntervalForRequest)
            request.setTimeoutInterval(configuration.timeoutIntervalForRequest);
        if (interceptor) {
            // Asked on this thread (no hop to another queue): the completion may come at once or
            // later from any thread, and the wait below covers both.
            auto step = state_->beginStep();
            interceptor->adapt(request, *session, [weakSelf, step](AdaptResult result) {
                if (auto self = weakSelf.lock())
                    self->state_->deliver(step, [&](State& s) { s.adapted = std::move(result); });
            });
            if (!state_->wait([](State& s) { return s.adapted.has_value(); }))
                break;
            std::lock_guard lock(state_->mutex);
            if (state_->adapted->error)
                failure = Error::adaptationFailed(state_->adapted->error);
            else
                request = std::move(*state_->adapted->request);
        }

        if (!failure) {
            {
                std::lock_guard lock(state_->mutex);
                state_->lastRequest = std::move(request);
                state_->response.reset();
            }
            if (monitored)
                record.request = state_->lastRequest;
            failure = localFailure(*state_->lastRequest);
        }

        if (!failure) {
            // Only this thread writes lastRequest, so reading it here needs no lock.
            const Foundation::URLRequest& sent = *state_->lastRequest;
            // The transfer runs on this thread; cancel() reaches it through `transfer`.
            CurlTransport::Result result = session->transport().perform(sent, state_->transfer);
            if (monitored) {
                record.metrics = result.metrics;
                record.response = result.response;
                record.data = result.body;
            }
            bool validates;
            {
                std::lock_guard lock(state_->mutex);
                if (state_->cancelled)
                    break;
                state_->metrics.push_back(result.metrics);
                state_->response = std::move(result.response);
                validates = state_->validates;
            }
            // Like lastRequest, the response is only written on this thread.
            const auto& response = state_->response;
            if (result.error) {
                failure = Error::transport(*result.error);
            } else if (validates) {
                failure = ResponseValidation::validate(sent, *response, result.body);
            }
            if (!failure) {
                try {
                    serialize(result.body, *response);
                } catch (const Error& error) {
                    failure = error;
                } catch (const std::exception& error) {
                    failure = Error::decodingFailed("", error.what());
                }
            }
        }

        if (monitored) {
            record.error = failure;
            auto attempt = std::make_shared<const RequestAttempt>(std::move(record));
            notify([attempt](EventMonitor& monitor, const Request& request) {
                monitor.requestDidFinishAttempt(request, *attempt);
            });
        }
        if (!failure)
            return finish(std::nullopt);
        if (failure->isCancelled() || !interceptor)
            return finish(failure);

        // Retry: the interceptor decides; the session caps how often.
        auto step = state_->beginStep();
        interceptor->retry(*self, *session, *failure, [weakSelf, step](RetryResult result) {
            if (auto self = weakSelf.lock())
                self->state_->deliver(step, [&](State& s) { s.decision = std::move(result); });
        });
        if (!state_->wait([](State& s) { return s.decision.has_value(); }))
            break;
        RetryResult decision = [&] {
            std::lock_guard lock(state_->mutex);
            return *state_->decision;
        }();
        if (decision.kind() == RetryResult::Kind::doNotRetry)
            return finish(failure);
        if (decision.kind() == RetryResult::Kind::doNotRetryWithError)
            return finish(Error::retryFailed(decision.error(), *failure));
        if (retryCount() >= configuration.maximumRetryCount)
            return finish(Error::retryExhausted(*failure, retryCount()));
        if (decision.kind() == RetryResult::Kind::retryWithDelay && decision.delay() > 0) {
            auto step = state_->beginStep();
            auto clock = Foundation::Clock::current();
            auto timer = clock->schedule(clock->now() + decision.delay(), [weakSelf, step] {
                if (auto self = weakSelf.lock())
                    self->state_->deliver(step, [](State& s) { s.delayElapsed = true; });
            });
            {
                std::lock_guard lock(state_->mutex);
                state_->timer = timer;
                state_->timerClock = clock;
            }
            if (!state_->wait([](State& s) { return s.delayElapsed; }))
                break;
            std::lock_guard lock(state_->mutex);
            state_->timer = 0;
            state_->timerClock.reset();
        }
        {
            std::lock_guard lock(state_->mutex);
            ++state_->retryCount;
        }
        notify([](EventMonitor& monitor, const Request& request) { monitor.requestIsRetrying(request); });
    }
    // Cancelled while waiting.
    finish(Error::cancelled(initial_.url() ? initial_.url()->absoluteString() : ""));
}

} // namespace HTTPClient
