#pragma once
// The rows of the review, in table order; the raw value is the row index.

#include <cstdint>
#include <optional>

namespace VantraCore {

enum class VTCommentsCellType { practitioner = 0, reason = 1, location = 2, dateTime = 3, notes = 4 };

inline constexpr std::int64_t commentsCellTypeCount = 5;

// None outside 0 to 4.
inline std::optional<VTCommentsCellType> commentsCellType(std::int64_t rawValue) {
    if (rawValue < 0 || rawValue >= commentsCellTypeCount)
        return std::nullopt;
    return static_cast<VTCommentsCellType>(rawValue);
}

} // namespace VantraCore
