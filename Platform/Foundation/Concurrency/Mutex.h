#pragma once
// A mutex that says what it guards. Members written `T value VT_GUARDED_BY(mutex_);` and
// functions marked `VT_REQUIRES(mutex_)` are checked by clang's -Wthread-safety analysis (the
// CI's clang build of the platform layers): touching a guarded member without holding its
// mutex is a compile error there. Under GCC the annotations are empty and this is std::mutex.

#include <concepts>
#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define VT_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define VT_THREAD_ANNOTATION(x)
#endif

#define VT_CAPABILITY(x) VT_THREAD_ANNOTATION(capability(x))
#define VT_SCOPED_CAPABILITY VT_THREAD_ANNOTATION(scoped_lockable)
#define VT_GUARDED_BY(x) VT_THREAD_ANNOTATION(guarded_by(x))
#define VT_PT_GUARDED_BY(x) VT_THREAD_ANNOTATION(pt_guarded_by(x))
#define VT_REQUIRES(...) VT_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define VT_ACQUIRE(...) VT_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define VT_RELEASE(...) VT_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define VT_TRY_ACQUIRE(...) VT_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
#define VT_ASSERT_CAPABILITY(...) VT_THREAD_ANNOTATION(assert_capability(__VA_ARGS__))
#define VT_EXCLUDES(...) VT_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define VT_NO_THREAD_SAFETY_ANALYSIS VT_THREAD_ANNOTATION(no_thread_safety_analysis)

namespace Foundation {

class VT_CAPABILITY("mutex") Mutex {
public:
    void lock() VT_ACQUIRE() { mutex_.lock(); }
    void unlock() VT_RELEASE() { mutex_.unlock(); }
    bool try_lock() VT_TRY_ACQUIRE(true) { return mutex_.try_lock(); }

private:
    std::mutex mutex_;
};

// A mutex that the thread holding it may take again: for an object whose locked members call its
// other locked members (a context's save asks its own hasChanges).
class VT_CAPABILITY("mutex") RecursiveMutex {
public:
    void lock() VT_ACQUIRE() { mutex_.lock(); }
    void unlock() VT_RELEASE() { mutex_.unlock(); }
    bool try_lock() VT_TRY_ACQUIRE(true) { return mutex_.try_lock(); }

    // In a callback that runs while its caller holds this mutex (the analysis does not follow a
    // held lock into a lambda called elsewhere): from here on the mutex is taken to be held.
    // Nothing is checked at run time.
    void assumeHeld() const VT_ASSERT_CAPABILITY() {}

private:
    std::recursive_mutex mutex_;
};

// Holds a mutex for its scope; can be let go of and taken again (around a callback, or while a
// condition variable waits).
template <class M> class VT_SCOPED_CAPABILITY ScopedLock {
public:
    explicit ScopedLock(M& mutex) VT_ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
    ~ScopedLock() VT_RELEASE() {
        if (held_)
            mutex_.unlock();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    void unlock() VT_RELEASE() {
        mutex_.unlock();
        held_ = false;
    }
    void lock() VT_ACQUIRE() {
        mutex_.lock();
        held_ = true;
    }

    // Waits on `condition` with the mutex let go of meanwhile, as std::condition_variable does.
    // (Loop on the condition at the call site: a predicate lambda is not seen to hold the lock.)
    // Not for a recursive mutex, which a wait would release only once.
    void wait(std::condition_variable_any& condition) requires std::same_as<M, Mutex> {
        condition.wait(mutex_);
    }
    template <class Duration>
    std::cv_status waitFor(std::condition_variable_any& condition,
                           Duration duration) requires std::same_as<M, Mutex> {
        return condition.wait_for(mutex_, duration);
    }
    template <class TimePoint>
    std::cv_status waitUntil(std::condition_variable_any& condition,
                             TimePoint deadline) requires std::same_as<M, Mutex> {
        return condition.wait_until(mutex_, deadline);
    }

private:
    M& mutex_;
    bool held_ = true;
};

using MutexLock = ScopedLock<Mutex>;
using RecursiveMutexLock = ScopedLock<RecursiveMutex>;

} // namespace Foundation
