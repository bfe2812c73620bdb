#pragma once
// Member-wise hashing of value types: each member is fed into a running hash in declaration
// order, so values that compare equal hash alike.

#include <cstddef>
#include <functional>
#include <optional>

namespace VantraCore {

template <class T> void hashCombine(std::size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Absent and present values hash apart, whatever the present value is.
template <class T> void hashCombine(std::size_t& seed, const std::optional<T>& value) {
    hashCombine(seed, value.has_value());
    if (value)
        hashCombine(seed, *value);
}

} // namespace VantraCore
