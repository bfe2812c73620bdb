/*
 * Converts a format argument to the integer, real or text form a caller asks for, according to the
 * kind it was stored as. Signed and unsigned integers share one field, so the kind decides how it
 * is read; text gives 0 as a number.
 */
#include "Foundation/Text/FormatArgument.h"

#include "Foundation/Double.h"

#include <cmath>

namespace Foundation {

std::int64_t FormatArgument::integerValue() const {
    switch (kind_) {
    case Kind::integer:
    case Kind::unsignedInteger:
        return integer_;
    case Kind::real:
        // Out-of-range and non-finite values have no integer; 0 rather than undefined behaviour.
        if (!std::isfinite(real_) || real_ <= -9223372036854775808.0 || real_ >= 9223372036854775808.0)
            return 0;
        // The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<std::int64_t>(real_);
    case Kind::text:
        return 0;
    }
    return 0;
}

std::uint64_t FormatArgument::unsignedValue() const {
    // Goes through the signed value, so -1 becomes 18446744073709551615, while a real of 2^63 or
    // more gives 0.
    return static_cast<std::uint64_t>(integerValue());
}

double FormatArgument::realValue() const {
    switch (kind_) {
    case Kind::integer:
        return static_cast<double>(integer_);
    case Kind::unsignedInteger:
        return static_cast<double>(static_cast<std::uint64_t>(integer_));
    case Kind::real:
        return real_;
    case Kind::text:
        return 0;
    }
    return 0;
}

std::string FormatArgument::description() const {
    switch (kind_) {
    case Kind::text:
        return text_;
    case Kind::integer:
        return std::to_string(integer_);
    case Kind::unsignedInteger:
        return std::to_string(static_cast<std::uint64_t>(integer_));
    case Kind::real:
        return Double::compactDescription(real_);
    }
    return {};
}

} // namespace Foundation
