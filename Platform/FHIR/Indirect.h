#pragma once
// A value held on the heap with value semantics (deep copy), for the few FHIR types that contain
// themselves (Reference.identifier.assigner) and for rarely present parts such as a primitive's
// id and extensions, which would otherwise make every primitive large.

#include <memory>

namespace FHIR {

template <class T> class Indirect {
public:
    Indirect() = default;
    Indirect(const T& value) : value_(std::make_unique<T>(value)) {}
    Indirect(T&& value) : value_(std::make_unique<T>(std::move(value))) {}
    Indirect(const Indirect& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Indirect(Indirect&&) noexcept = default;
    Indirect& operator=(const Indirect& other) {
        if (this != &other)
            value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    Indirect& operator=(Indirect&&) noexcept = default;
    ~Indirect() = default;

    explicit operator bool() const { return value_ != nullptr; }
    bool has_value() const { return value_ != nullptr; }
    const T* get() const { return value_.get(); }
    T* get() { return value_.get(); }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return value_.get(); }
    T* operator->() { return value_.get(); }
    // The held value, created empty when there is none.
    T& emplace() {
        if (!value_)
            value_ = std::make_unique<T>();
        return *value_;
    }
    void reset() { value_.reset(); }

private:
    std::unique_ptr<T> value_;
};

} // namespace FHIR
