#pragma once
// A range of UTF-16 code units, as the platform's text APIs count them; `NSNotFound` marks
// "no range". `String` converts between these and UTF-8 byte offsets.

#include <cstdint>
#include <limits>

namespace Foundation {

using NSInteger = std::int64_t;
inline constexpr NSInteger NSNotFound = std::numeric_limits<NSInteger>::max();

struct NSRange {
    NSInteger location = NSNotFound;
    NSInteger length = 0;

    NSInteger upperBound() const { return location + length; }
    bool contains(NSInteger index) const {
        return location != NSNotFound && index >= location && index < upperBound();
    }
    bool operator==(const NSRange&) const = default;
};

inline NSRange NSMakeRange(NSInteger location, NSInteger length) {
    return NSRange{location, length};
}

} // namespace Foundation
