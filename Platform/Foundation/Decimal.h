#pragma once
// A decimal number that keeps the digits it was written with ("1.50" stays "1.50"), for values
// whose precision matters to a peer (FHIR decimals, coordinates). Converts to double on demand.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

class Decimal {
public:
    Decimal() : text_("0") {}
    Decimal(std::int64_t value); // NOLINT: implicit like an integer literal
    // The shortest text of `value`; non-finite values give 0.
    static Decimal fromDouble(double value);
    // Decimal text: optional sign, digits with an optional fraction, optional exponent
    // ("-1.50", ".5", "2e-3"). nil for anything else. Kept as written, except that a leading
    // "+", superfluous leading zeros and a bare point are dropped so the text is valid JSON.
    static std::optional<Decimal> fromString(std::string_view text);

    // The digits as written (after the clean-up above); always a valid JSON number.
    const std::string& description() const { return text_; }
    // The nearest double; NaN (an invalid value, never a wrong one) for a number beyond
    // double's range, such as 1e400.
    double doubleValue() const;

    // Numeric equality: "1.50" == "1.5" == "15e-1".
    bool operator==(const Decimal& other) const;

private:
    explicit Decimal(std::string text) : text_(std::move(text)) {}
    std::string canonical() const;
    std::string text_;
};

} // namespace Foundation
