/*
 * Stores a decimal as cleaned-up text and derives everything else from that text. Parsing scans
 * sign, digits, fraction and exponent in one pass and rebuilds a valid JSON number without
 * rounding. Equality, and the handling of values outside double's range, go through a canonical
 * form of digits and exponent.
 */
#include "Foundation/Decimal.h"

#include "Foundation/Double.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Foundation {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

Decimal::Decimal(std::int64_t value) : text_(std::to_string(value)) {}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value))
        return Decimal();
    // This text is stored without the clean-up in fromString, so it must already be a valid JSON
    // number.
    std::string text = Double::compactDescription(value);
    return Decimal(text);
}

// Each step advances `i` past one part, and the text is valid only if the end is reached.
// "+007.50e3" becomes "7.50e3", ".5" becomes "0.5" and "5." becomes "5".
std::optional<Decimal> Decimal::fromString(std::string_view text) {
    std::size_t i = 0;
    std::string sign;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            sign = "-";
        ++i;
    }
    std::size_t intStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    std::string integer(text.substr(intStart, i - intStart));
    std::string fraction;
    bool hasPoint = false;
    if (i < text.size() && text[i] == '.') {
        hasPoint = true;
        std::size_t start = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        fraction = std::string(text.substr(start, i - start));
    }
    // One digit on either side of the point is enough; "-", "." and "e5" have none and are
    // rejected.
    if (integer.empty() && fraction.empty())
        return std::nullopt;
    std::string exponent;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Starts at the "e" itself, so the exponent is later appended exactly as written, sign
        // included.
        std::size_t start = i++;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t digits = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == digits)
            return std::nullopt;
        exponent = std::string(text.substr(start, i - start));
    }
    // Anything left over, even a trailing space, makes the whole text invalid.
    if (i != text.size())
        return std::nullopt;
    // JSON forbids leading zeros but needs one digit before the point, so an empty or all-zero
    // integer part becomes a single "0".
    std::size_t firstSignificant = integer.find_first_not_of('0');
    integer = firstSignificant == std::string::npos ? "0" : integer.substr(firstSignificant);
    std::string result = sign + integer;
    if (hasPoint && !fraction.empty())
        result += "." + fraction;
    return Decimal(result + exponent);
}

double Decimal::doubleValue() const {
    double value = 0;
    // Out of range covers both too small and too large, and `value` is left unset, so the
    // canonical form below tells them apart.
    const auto parsed = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    if (parsed.ec != std::errc::result_out_of_range)
        return value;
    // Too small for a double is as near zero as a double gets; too large has no double near it.
    const std::string digits = canonical();
    const auto mark = digits.find('e');
    const auto significant = static_cast<long long>(mark - (digits[0] == '-' ? 1 : 0));
    // Counts digits before the decimal point. "1e-400" gives -400 + 1 = -399, so it is a signed
    // zero; "1e400" gives 401, so it is NaN.
    const long long magnitude = std::stoll(digits.substr(mark + 1)) + significant;
    if (magnitude <= 0)
        return digits[0] == '-' ? -0.0 : 0.0;
    return std::numeric_limits<double>::quiet_NaN();
}

// Sign, significant digits without leading or trailing zeros, and the exponent of the last
// digit: equal numbers give equal texts.
std::string Decimal::canonical() const {
    bool negative = !text_.empty() && text_[0] == '-';
    std::string digits;
    long long exponent = 0;
    std::size_t i = negative ? 1 : 0;
    bool inFraction = false;
    // Collects digits without the point, lowering the exponent for each fraction digit: "1.50"
    // gives "150" and -2, which trimming turns into "15e-1", the same as for "15e-1" itself.
    for (; i < text_.size() && text_[i] != 'e' && text_[i] != 'E'; ++i) {
        if (text_[i] == '.') {
            inFraction = true;
            continue;
        }
        digits += text_[i];
        if (inFraction)
            --exponent;
    }
    if (i < text_.size()) {
        long long written = 0;
        const char* begin = text_.data() + i + 1;
        // from_chars does not accept a leading plus sign.
        if (*begin == '+')
            ++begin;
        // An exponent too big for long long is clamped to 2^60 either way, which leaves room for
        // the digit adjustments without overflow.
        auto parsed = std::from_chars(begin, text_.data() + text_.size(), written);
        if (parsed.ec != std::errc())
            written = *begin == '-' ? -(1LL << 60) : (1LL << 60);
        exponent += written;
    }
    // Every zero, such as "-0.00" or "0e5", collapses to "0", dropping sign and exponent.
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return "0";
    digits = digits.substr(first);
    // Cannot run out of digits, because the first one is known not to be zero.
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
}

bool Decimal::operator==(const Decimal& other) const {
    return canonical() == other.canonical();
}

} // namespace Foundation
