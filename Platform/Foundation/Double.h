#pragma once
// Number text the way the platform writes and reads it: the shortest text that reads back as
// the same value, with ".0" on whole numbers ("10.0", "-122.0") and exponents outside the
// plain range ("1e-05", "1e+16").

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

struct Double {
    static std::string description(double value);
    // As `description`, but whole numbers without ".0" ("10", "-122"), as JSON text and
    // number objects print them.
    static std::string compactDescription(double value);
    // The value of `text`: an optional sign, then a decimal or hexadecimal ("0x1p-3") number,
    // "inf", "infinity" or "nan" (any case). No surrounding blanks, no trailing text.
    // Out-of-range magnitudes give infinity or zero, as the platform's parser does.
    static std::optional<double> fromString(std::string_view text);
};

struct Float {
    static std::string description(float value);
};

} // namespace Foundation
