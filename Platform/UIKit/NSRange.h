#pragma once
// A range of UTF-16 code units, as attributed strings and text APIs count characters.

#include <cstddef>

namespace UIKit {

using NSUInteger = std::size_t;

struct NSRange {
    NSUInteger location = 0;
    NSUInteger length = 0;
    NSUInteger max() const { return location + length; }
    bool contains(NSUInteger index) const { return index >= location && index < max(); }
    bool operator==(const NSRange&) const = default;
};

} // namespace UIKit
