#pragma once
// Asynchronous work on the shared pool. A task body is a blocking function; its caller gets a
// handle to wait for the value (rethrowing the body's error) or to request cancellation, which
// the body sees through `Task<>::isCancelled()` / `checkCancellation()`.
// Children that run in parallel are started together and awaited in written order:
//     auto a = Task<A>::run(fa); auto b = Task<B>::run(fb); use(a.value(), b.value());

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Concurrency/ThreadPool.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace Foundation {

struct CancellationError : std::runtime_error {
    CancellationError() : std::runtime_error("The task was cancelled.") {}
};

class CancellationToken {
public:
    CancellationToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    void cancel() const { flag_->store(true); }
    bool isCancelled() const { return flag_->load(); }
    // The token of the task running on this thread (a fresh, never-cancelled one elsewhere).
    static CancellationToken current();

    struct Scope {
        explicit Scope(const CancellationToken& token);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<std::atomic<bool>> previous_;
    };

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

template <class T = void> class Task {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    struct State {
        Mutex mutex;
        std::condition_variable_any finished;
        bool done VT_GUARDED_BY(mutex) = false;
        std::optional<Stored> value VT_GUARDED_BY(mutex);
        std::exception_ptr error VT_GUARDED_BY(mutex);
        CancellationToken token;
    };

public:
    static Task run(std::function<T()> body) {
        auto state = std::make_shared<State>();
        ThreadPool::shared().submit([state, body = std::move(body)] {
            CancellationToken::Scope scope(state->token);
            std::optional<Stored> value;
            std::exception_ptr error;
            try {
                if constexpr (std::is_void_v<T>) {
                    body();
                    value = true;
                } else {
                    value = body();
                }
            } catch (...) {
                error = std::current_exception();
            }
            {
                MutexLock lock(state->mutex);
                state->value = std::move(value);
                state->error = error;
                state->done = true;
            }
            state->finished.notify_all();
        });
        return Task(state);
    }
    // Same as run: tasks here inherit no actor.
    static Task detached(std::function<T()> body) { return run(std::move(body)); }

    // Waits for the body and returns its value, or rethrows its error.
    T value() const {
        MutexLock lock(state_->mutex);
        while (!state_->done)
            lock.wait(state_->finished);
        if (state_->error)
            std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>)
            return *state_->value;
    }
    bool isFinished() const {
        MutexLock lock(state_->mutex);
        return state_->done;
    }
    void cancel() const { state_->token.cancel(); }

    // Inside a task body: whether the running task was asked to stop.
    static bool isCancelled() { return CancellationToken::current().isCancelled(); }
    static void checkCancellation() {
        if (isCancelled())
            throw CancellationError();
    }

private:
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

} // namespace Foundation
