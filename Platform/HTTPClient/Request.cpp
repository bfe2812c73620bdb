#include "HTTPClient/Request.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/FatalError.h"
#include "Foundation/Thread.h"
#include "HTTPClient/CurlTransport.h"
#include "HTTPClient/EventMonitor.h"
#include "HTTPClient/ResponseValidation.h"
#include "HTTPClient/Session.h"
#include "HTTPClient/TransportSecurity.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <utility>
#include <variant>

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

// Three vectorised scans (memchr) cost less than one test of each character three ways: the
// values are long (User-Agent) and every request sends them.
bool isFieldValue(std::string_view text) {
    for (char c : {'\r', '\n', '\0'})
        if (text.find(c) != std::string_view::npos)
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
    if (!hasHTTPScheme(url))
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

// Small enough (under 1 KiB) for the allocator's per-thread cache, which makes it several times
// cheaper to make and free than a larger block: the two big values that most requests never
// set, and the answer, are kept on the heap.
struct Request::State {
    Foundation::Mutex mutex;
    // Made by the first wait that has to block: most requests never wait (no interceptor, or
    // one that answers at once), and a condition variable costs an allocation of its own.
    std::unique_ptr<std::condition_variable_any> changed VT_GUARDED_BY(mutex);
    bool validates VT_GUARDED_BY(mutex) = false;
    bool started VT_GUARDED_BY(mutex) = false;
    bool finished VT_GUARDED_BY(mutex) = false;
    bool cancelled VT_GUARDED_BY(mutex) = false;
    int retryCount VT_GUARDED_BY(mutex) = 0;
    // Written only on the thread running the request, under the mutex; that thread may read them
    // without it.
    std::optional<Foundation::URLRequest> lastRequest VT_GUARDED_BY(mutex);
    std::unique_ptr<const Foundation::HTTPURLResponse> response VT_GUARDED_BY(mutex);
    std::vector<TaskMetrics> metrics VT_GUARDED_BY(mutex);
    std::unique_ptr<const Error> error VT_GUARDED_BY(mutex);
    // Written and read only on the thread running the request. After a timeout: what the
    // timed-out attempt left of its time-out, the most any later attempt may take.
    std::optional<Foundation::TimeInterval> timeLeft;
    double lastTransferSeconds = 0;

    // Each wait is one step; an answer for an older step (after a cancel) is dropped. The
    // answers: the interceptor's adaptation (on the heap, as big as a request) or retry
    // decision, or the end of the retry delay.
    struct DelayElapsed {};
    using Answer = std::variant<std::monostate, std::unique_ptr<AdaptResult>, RetryResult, DelayElapsed>;
    std::uint64_t step VT_GUARDED_BY(mutex) = 0;
    Answer answer VT_GUARDED_BY(mutex);
    // cancel() ends the running transfer through this; the transport sees nothing else of the request.
    CurlTransport::Cancellation transfer;
    Foundation::Clock::TimerID timer VT_GUARDED_BY(mutex) = 0;
    std::shared_ptr<Foundation::Clock> timerClock VT_GUARDED_BY(mutex);

    std::uint64_t beginStep() VT_EXCLUDES(mutex) {
        Foundation::MutexLock lock(mutex);
        answer = {};
        return ++step;
    }
    // Stores the answer for `forStep` and wakes the waiting caller.
    void deliver(std::uint64_t forStep, Answer value) VT_EXCLUDES(mutex) {
        Foundation::MutexLock lock(mutex);
        if (forStep != step)
            return;
        answer = std::move(value);
        wakeWaiter();
    }
    void wakeWaiter() VT_REQUIRES(mutex) {
        if (changed)
            changed->notify_all();
    }
    // The answer for the step begun last, when it comes; nil when the request was cancelled first.
    std::optional<Answer> wait() VT_EXCLUDES(mutex) {
        Foundation::MutexLock lock(mutex);
        while (!cancelled && std::holds_alternative<std::monostate>(answer)) {
            if (!changed)
                changed = std::make_unique<std::condition_variable_any>();
            lock.wait(*changed);
        }
        if (cancelled)
            return std::nullopt;
        return std::exchange(answer, {});
    }
};

Request::Request(std::weak_ptr<Session> session, Foundation::URLRequest urlRequest)
    : session_(std::move(session)), initial_(std::move(urlRequest)), state_(std::make_unique<State>()) {}

Request::~Request() = default;

std::optional<Foundation::URLRequest> Request::lastRequest() const {
    Foundation::MutexLock lock(state_->mutex);
    return state_->lastRequest;
}

std::optional<Foundation::HTTPURLResponse> Request::response() const {
    Foundation::MutexLock lock(state_->mutex);
    if (!state_->response)
        return std::nullopt;
    return *state_->response;
}

int Request::retryCount() const {
    Foundation::MutexLock lock(state_->mutex);
    return state_->retryCount;
}

std::vector<TaskMetrics> Request::allMetrics() const {
    Foundation::MutexLock lock(state_->mutex);
    return state_->metrics;
}

std::optional<Error> Request::error() const {
    Foundation::MutexLock lock(state_->mutex);
    if (!state_->error)
        return std::nullopt;
    return *state_->error;
}

bool Request::isFinished() const {
    Foundation::MutexLock lock(state_->mutex);
    return state_->finished;
}

bool Request::isCancelled() const {
    Foundation::MutexLock lock(state_->mutex);
    return state_->cancelled;
}

std::string Request::description() const {
    Foundation::MutexLock lock(state_->mutex);
    if (!state_->lastRequest || !state_->lastRequest->url())
        return "No request created yet.";
    std::string text = state_->lastRequest->httpMethod() + " " + state_->lastRequest->url()->absoluteString();
    if (state_->response)
        text += " (" + std::to_string(state_->response->statusCode()) + ")";
    return text;
}

Request& Request::validate() {
    Foundation::MutexLock lock(state_->mutex);
    state_->validates = true;
    return *this;
}

void Request::cancel() {
    Foundation::Clock::TimerID timer;
    std::shared_ptr<Foundation::Clock> clock;
    {
        Foundation::MutexLock lock(state_->mutex);
        if (state_->cancelled || state_->finished)
            return;
        state_->cancelled = true;
        timer = state_->timer;
        clock = state_->timerClock;
        state_->wakeWaiter();
    }
    state_->transfer.cancel();
    if (clock && timer)
        clock->cancel(timer);
}

Foundation::Data Request::responseData() {
    Foundation::Data body;
    run([&](Foundation::Data& data, const Foundation::HTTPURLResponse& response) {
        const int status = response.statusCode();
        if (data.isEmpty() && status != 204 && status != 205) {
            Foundation::MutexLock lock(state_->mutex);
            if (state_->lastRequest->httpMethod() != "HEAD")
                throw Error::emptyResponse(status);
        }
        body = std::move(data);
    });
    return body;
}

void Request::run(const Serializer& serialize) {
    Foundation::dispatchPreconditionNotOnMain();
    auto session = session_.lock();
    markStarted();
    if (!session)
        throw finishWithError(nullptr, cancelledError());
    for (;;) {
        const Outcome attempt = runAttempt(*session, serialize);
        if (attempt.cancelled)
            break;
        if (!attempt.failure)
            return finishWithSuccess(*session);
        if (attempt.failure->isCancelled() || !session->interceptor())
            throw finishWithError(session.get(), *attempt.failure);
        const Outcome retry = retryDecision(*session, *attempt.failure);
        if (retry.cancelled)
            break;
        if (retry.failure)
            throw finishWithError(session.get(), *retry.failure);
        countRetry(*session);
    }
    throw finishWithError(session.get(), cancelledError());
}

void Request::markStarted() {
    Foundation::MutexLock lock(state_->mutex);
    Foundation::precondition(!state_->started, "an HTTPClient::Request runs once");
    state_->started = true;
}

Request::Outcome Request::runAttempt(Session& session, const Serializer& serialize) {
    // The attempt's record is only built when someone will read it.
    const bool monitored = !session.eventMonitors().empty();
    RequestAttempt record;
    if (monitored)
        record.retryCount = retryCount();
    Foundation::URLRequest request = initial_;
    Outcome outcome = adapt(session, request);
    if (!outcome.cancelled && !outcome.failure) {
        if (state_->timeLeft && request.timeoutInterval() > *state_->timeLeft)
            request.setTimeoutInterval(*state_->timeLeft);
        outcome = send(session, std::move(request), serialize, monitored ? &record : nullptr);
    }
    if (outcome.cancelled)
        return outcome;
    if (monitored) {
        record.error = outcome.failure;
        auto attempt = std::make_shared<const RequestAttempt>(std::move(record));
        notifyMonitors(session, [attempt](EventMonitor& monitor, const Request& request) {
            monitor.requestDidFinishAttempt(request, *attempt);
        });
    }
    return outcome;
}

// The session's defaults first, then the interceptor, before every attempt.
Request::Outcome Request::adapt(Session& session, Foundation::URLRequest& request) {
    const auto& configuration = session.configuration();
    if (request.allHTTPHeaderFields().isEmpty()) // most requests: the defaults in one copy
        request.setAllHTTPHeaderFields(configuration.headers);
    else
        for (const auto& [name, value] : configuration.headers)
            if (!request.allHTTPHeaderFields().contains(name))
                request.setValue(value, name);
    if (request.timeoutInterval() > configuration.timeoutIntervalForRequest)
        request.setTimeoutInterval(configuration.timeoutIntervalForRequest);
    const auto& interceptor = session.interceptor();
    if (!interceptor)
        return {};
    // Asked on this thread (no hop to another queue): the completion may come at once or later
    // from any thread, and the wait below covers both.
    std::weak_ptr<Request> weakSelf = shared_from_this();
    auto step = state_->beginStep();
    interceptor->adapt(request, session, [weakSelf, step](AdaptResult result) {
        if (auto self = weakSelf.lock())
            self->state_->deliver(step, std::make_unique<AdaptResult>(std::move(result)));
    });
    auto answer = state_->wait();
    if (!answer)
        return {.cancelled = true};
    AdaptResult& adapted = *std::get<std::unique_ptr<AdaptResult>>(*answer);
    if (adapted.error)
        return {.failure = Error::adaptationFailed(adapted.error)};
    request = std::move(*adapted.request);
    return {};
}

// Checks the request, sends it, validates the answer and hands it to `serialize`.
Request::Outcome Request::send(Session& session, Foundation::URLRequest&& request,
                               const Serializer& serialize, RequestAttempt* record) {
    // Only this thread writes lastRequest and response, so it reads them through these pointers
    // without the lock.
    const Foundation::URLRequest* sent;
    {
        Foundation::MutexLock lock(state_->mutex);
        state_->lastRequest = std::move(request);
        state_->response.reset();
        sent = &*state_->lastRequest;
    }
    if (record)
        record->request = *sent;
    if (auto failure = localFailure(*sent))
        return {.failure = std::move(failure)};

    // The transfer runs on this thread; cancel() reaches it through `transfer`.
    const auto started = std::chrono::steady_clock::now();
    CurlTransport::Result result = session.transport().perform(*sent, state_->transfer);
    state_->lastTransferSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (record) {
        record->metrics = result.metrics;
        if (result.response)
            record->response = *result.response;
        record->data = result.body;
    }
    bool validates;
    const Foundation::HTTPURLResponse* response;
    {
        Foundation::MutexLock lock(state_->mutex);
        if (state_->cancelled)
            return {.cancelled = true};
        state_->metrics.push_back(std::move(result.metrics));
        state_->response = std::move(result.response);
        response = state_->response.get();
        validates = state_->validates;
    }
    if (result.error)
        return {.failure = Error::transport(*result.error)};
    if (validates)
        if (auto failure = ResponseValidation::validate(*sent, *response, result.body))
            return {.failure = std::move(failure)};
    try {
        serialize(result.body, *response);
    } catch (const Error& error) {
        return {.failure = error};
    } catch (const std::exception& error) {
        return {.failure = Error::decodingFailed("", error.what())};
    }
    return {};
}

// The interceptor decides whether to go again and after what delay; the session caps how often.
// No failure in the outcome means "go again".
Request::Outcome Request::retryDecision(Session& session, const Error& failure) {
    std::weak_ptr<Request> weakSelf = shared_from_this();
    auto step = state_->beginStep();
    session.interceptor()->retry(*this, session, failure, [weakSelf, step](RetryResult result) {
        if (auto self = weakSelf.lock())
            self->state_->deliver(step, std::move(result));
    });
    auto answer = state_->wait();
    if (!answer)
        return {.cancelled = true};
    const RetryResult decision = std::get<RetryResult>(std::move(*answer));
    if (decision.kind() == RetryResult::Kind::doNotRetry)
        return {.failure = failure};
    if (decision.kind() == RetryResult::Kind::doNotRetryWithError)
        return {.failure = Error::retryFailed(decision.error(), failure)};
    if (retryCount() >= session.configuration().maximumRetryCount)
        return {.failure = Error::retryExhausted(failure, retryCount())};
    if (failure.isTimeout()) {
        // A retry after a timeout gets only what the timed-out attempt left of its time-out, so
        // the caller hears of a timeout within one time-out (and the retry delay).
        Foundation::TimeInterval timeout;
        {
            Foundation::MutexLock lock(state_->mutex);
            timeout = state_->lastRequest->timeoutInterval();
        }
        const double left = timeout - state_->lastTransferSeconds;
        if (left < 0.001)
            return {.failure = failure};
        state_->timeLeft = left;
    }
    if (decision.kind() == RetryResult::Kind::retryWithDelay && decision.delay() > 0 &&
        !waitForDelay(decision.delay()))
        return {.cancelled = true};
    return {};
}

// Waits on the current clock; false when cancel() came first.
bool Request::waitForDelay(double seconds) {
    std::weak_ptr<Request> weakSelf = shared_from_this();
    auto step = state_->beginStep();
    auto clock = Foundation::Clock::current();
    auto timer = clock->schedule(clock->now() + seconds, [weakSelf, step] {
        if (auto self = weakSelf.lock())
            self->state_->deliver(step, State::DelayElapsed{});
    });
    {
        Foundation::MutexLock lock(state_->mutex);
        state_->timer = timer;
        state_->timerClock = clock;
    }
    if (!state_->wait())
        return false;
    Foundation::MutexLock lock(state_->mutex);
    state_->timer = 0;
    state_->timerClock.reset();
    return true;
}

void Request::countRetry(Session& session) {
    {
        Foundation::MutexLock lock(state_->mutex);
        ++state_->retryCount;
    }
    notifyMonitors(session,
                   [](EventMonitor& monitor, const Request& request) { monitor.requestIsRetrying(request); });
}

void Request::notifyMonitors(Session& session, std::function<void(EventMonitor&, const Request&)> event) {
    if (session.eventMonitors().empty())
        return;
    auto self = shared_from_this();
    for (const auto& monitor : session.eventMonitors())
        monitor->queue().async([monitor, self, event] { event(*monitor, *self); });
}

void Request::finish(Session* session, const std::optional<Error>& error) {
    {
        Foundation::MutexLock lock(state_->mutex);
        state_->error = error ? std::make_unique<const Error>(*error) : nullptr;
        state_->finished = true;
    }
    if (session)
        notifyMonitors(*session, [](EventMonitor& monitor, const Request& request) {
            monitor.requestDidFinish(request);
        });
}

void Request::finishWithSuccess(Session& session) {
    finish(&session, std::nullopt);
}

Error Request::finishWithError(Session* session, Error error) {
    finish(session, error);
    return error;
}

Error Request::cancelledError() const {
    return Error::cancelled(initial_.url() ? initial_.url()->absoluteString() : "");
}

} // namespace HTTPClient
