#pragma once
// An optional record shared between threads that is handed in and out as whole copies under a
// short lock, so no reader sees a half-written value. The record type may be incomplete where
// the field is declared; it must be complete where the field is read or written.

#include "Foundation/Concurrency/Mutex.h"

#include <memory>
#include <optional>

namespace VantraCore {

template <class T> class GuardedValue {
public:
    std::optional<T> load() const {
        std::shared_ptr<const T> current;
        {
            Foundation::MutexLock lock(mutex_);
            current = value_;
        }
        if (!current)
            return std::nullopt;
        return *current;
    }

    void store(std::optional<T> value) {
        std::shared_ptr<const T> next;
        if (value)
            next = std::make_shared<const T>(std::move(*value));
        Foundation::MutexLock lock(mutex_);
        value_.swap(next); // the old record is released after the lock
    }

private:
    mutable Foundation::Mutex mutex_;
    std::shared_ptr<const T> value_ VT_GUARDED_BY(mutex_);
};

} // namespace VantraCore
