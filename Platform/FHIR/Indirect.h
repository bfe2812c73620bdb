#pragma once
// An optional value held on the heap with value semantics (deep copy). The models hold their
// optional complex parts this way (an identifier's period, a location's address, a primitive's id
// and extensions), so an absent part costs one pointer instead of the full size of its type; it is
// also how the few FHIR types that contain themselves are built (Reference.identifier.assigner).
// It reads like std::optional: test it, dereference it, assign a value or std::nullopt. A decode
// carves the part from the document's Store; parts made by code live on the heap.

#include "FHIR/Store.h"

#include <new>
#include <optional>
#include <type_traits>
#include <utility>

namespace FHIR {

template <class T> class Indirect {
public:
    Indirect() = default;
    Indirect(std::nullopt_t) {}
    Indirect(const T& value) : value_(make(value)) {}
    Indirect(T&& value) : value_(make(std::move(value))) {}
    Indirect(const Indirect& other) : value_(other.value_ ? make(*other.value_) : nullptr) {}
    Indirect(Indirect&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}
    Indirect& operator=(const Indirect& other) {
        if (this != &other)
            replace(other.value_ ? make(*other.value_) : nullptr);
        return *this;
    }
    Indirect& operator=(Indirect&& other) noexcept {
        if (this != &other)
            replace(std::exchange(other.value_, nullptr));
        return *this;
    }
    Indirect& operator=(std::nullopt_t) {
        reset();
        return *this;
    }
    Indirect& operator=(const T& value) {
        emplace() = value;
        return *this;
    }
    Indirect& operator=(T&& value) {
        emplace() = std::move(value);
        return *this;
    }
    ~Indirect() { destroy(value_); }

    explicit operator bool() const { return value_ != nullptr; }
    bool has_value() const { return value_ != nullptr; }
    const T* get() const { return value_; }
    T* get() { return value_; }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return value_; }
    T* operator->() { return value_; }
    const T& value() const {
        if (!value_)
            throw std::bad_optional_access();
        return *value_;
    }
    template <class U> T value_or(U&& fallback) const {
        return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
    }
    // The held value, created empty when there is none.
    T& emplace() {
        if (!value_)
            value_ = make();
        return *value_;
    }
    void reset() noexcept { replace(nullptr); }

    friend bool operator==(const Indirect& a, const Indirect& b) {
        return a.value_ && b.value_ ? *a.value_ == *b.value_ : !a.value_ && !b.value_;
    }
    friend bool operator==(const Indirect& a, std::nullopt_t) { return !a.value_; }
    template <class U>
    requires(!std::is_same_v<std::decay_t<U>, Indirect> &&
             !std::is_same_v<std::decay_t<U>, std::nullopt_t>) friend bool
    operator==(const Indirect& a, const U& b) {
        return a.value_ && *a.value_ == b;
    }

private:
    template <class... A> static T* make(A&&... arguments) {
        void* block = Store::allocate(sizeof(T));
        try {
            // An empty value is default-initialised: every model member initialises itself, so
            // zeroing the whole block first (as T() would) is wasted work.
            if constexpr (sizeof...(A) == 0)
                return new (block) T;
            else
                return new (block) T(std::forward<A>(arguments)...);
        } catch (...) {
            Store::deallocate(block);
            throw;
        }
    }
    void replace(T* value) noexcept { destroy(std::exchange(value_, value)); }
    static void destroy(T* value) noexcept {
        if (value) {
            value->~T();
            Store::deallocate(value);
        }
    }

    T* value_ = nullptr;
};

} // namespace FHIR
