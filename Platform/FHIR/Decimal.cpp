/*
 * Checks number text against the JSON grammar, stores it verbatim and converts it only on request.
 * Equality compares the stored spelling, so "0.1" and "0.10" differ although their doubles are
 * equal.
 */
#include "FHIR/Decimal.h"

#include <cctype>
#include <cstdlib>

namespace FHIR {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool isJSONNumber(std::string_view text) {
    size_t i = 0, n = text.size();
    if (i < n && text[i] == '-')
        ++i;
    if (i >= n)
        return false;
    // A leading zero ends the integer part, so "012" stops at the 1 and fails the final check.
    if (text[i] == '0') {
        ++i;
    } else if (isDigit(text[i])) {
        while (i < n && isDigit(text[i]))
            ++i;
    } else {
        return false;
    }
    if (i < n && text[i] == '.') {
        ++i;
        // At least one digit must follow the point: "1." is refused.
        if (i >= n || !isDigit(text[i]))
            return false;
        while (i < n && isDigit(text[i]))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i >= n || !isDigit(text[i]))
            return false;
        while (i < n && isDigit(text[i]))
            ++i;
    }
    // Anything left over, even a space, means the text is not exactly one number.
    return i == n;
}

std::optional<Decimal> Decimal::fromLiteral(std::string_view literal) {
    if (!isJSONNumber(literal))
        return std::nullopt;
    return Decimal(std::string(literal));
}

// Writes the digits without their point and places the point anew, moved by the exponent.
// "-12.5e-3" gives digits 125 and point 2 - 3 = -1, hence "-0.0125".
std::string Decimal::plainText() const {
    auto e = literal_.find_first_of("eE");
    if (e == std::string::npos)
        return literal_;
    std::string mantissa = literal_.substr(0, e);
    long exponent = std::strtol(literal_.c_str() + e + 1, nullptr, 10);
    bool negative = !mantissa.empty() && mantissa[0] == '-';
    // The sign is set aside so that positions count digits only.
    if (negative)
        mantissa.erase(0, 1);
    auto dot = mantissa.find('.');
    std::string digits = mantissa;
    // Without a written point, it stands after the last digit.
    long pointAt = static_cast<long>(mantissa.size());
    if (dot != std::string::npos) {
        digits.erase(dot, 1);
        pointAt = static_cast<long>(dot);
    }
    pointAt += exponent;
    std::string result;
    if (pointAt <= 0) {
        result = "0." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= static_cast<long>(digits.size())) {
        // "1.5e2" has digits 15 and its point at 3, so one zero is added: "150".
        result = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
    } else {
        result = digits.substr(0, static_cast<size_t>(pointAt)) + "." +
                 digits.substr(static_cast<size_t>(pointAt));
    }
    // Leading zeros of the integer part come from shifting the point right ("0.5e1" → "05").
    size_t firstNonZero = 0;
    // Stops before the last character or a zero ahead of the point, so "0e5" shrinks from "000000"
    // to "0" and "0.5" keeps its zero.
    while (firstNonZero + 1 < result.size() && result[firstNonZero] == '0' && result[firstNonZero + 1] != '.')
        ++firstNonZero;
    result.erase(0, firstNonZero);
    return negative ? "-" + result : result;
}

double Decimal::doubleValue() const {
    return std::strtod(literal_.c_str(), nullptr);
}

} // namespace FHIR
