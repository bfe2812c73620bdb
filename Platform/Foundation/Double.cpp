/*
 * Turns floating-point values into text and back with to_chars and from_chars, which ignore the
 * global locale. Both widths share describe(), while fromString() strips the sign and hex prefix
 * itself because from_chars accepts neither a plus nor "0x".
 */
#include "Foundation/Double.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace Foundation {
namespace {

// Plain notation between 1e-4 and 2^mantissaBits, exponent notation outside it.
template <class T> std::string describe(T value, T plainLimit) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";
    char buffer[64];
    T magnitude = std::fabs(value);
    // The lower bound is inclusive and the upper exclusive: 0.0001 stays plain, while
    // 9007199254740992.0 as a double prints as "9.007199254740992e+15".
    bool exponent = magnitude < T(1e-4) || magnitude >= plainLimit;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (!exponent && text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

// from_chars leaves its output unchanged when out of range, so strtod_l supplies the infinity or
// tiny value; the copy adds the terminating null it needs, and the "C" locale fixes the point as
// the decimal separator.
double parseOutOfRange(std::string_view text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

} // namespace

std::string Double::description(double value) {
    return describe(value, 9007199254740992.0);
}

std::string Double::compactDescription(double value) {
    std::string text = description(value);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text;
}

std::string Float::description(float value) {
    return describe(value, 16777216.0f);
}

std::optional<double> Double::fromString(std::string_view text) {
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // from_chars would take a minus here, so without this check "+-5" would parse.
    if (body.empty() || body[0] == '+' || body[0] == '-')
        return std::nullopt;
    auto format = std::chars_format::general;
    // A bare "0x" fails the size test, parses as decimal "0" and is rejected for its leftover "x".
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        body.remove_prefix(2);
        format = std::chars_format::hex;
        if (body.empty() || body[0] == '+' || body[0] == '-')
            return std::nullopt;
    }
    double value = 0;
    auto result = std::from_chars(body.data(), body.data() + body.size(), value, format);
    // Checked before the range error, so "1e999x" gives nil and "1e999" goes on to become
    // infinity.
    if (result.ptr != body.data() + body.size())
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        if (format == std::chars_format::hex)
            return std::nullopt;
        value = parseOutOfRange(body);
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace Foundation
