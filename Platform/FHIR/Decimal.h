#pragma once
// A FHIR decimal: the number exactly as written ("0.10" stays "0.10"), because FHIR gives decimals
// their precision by their digits and a double would lose it.

#include <optional>
#include <string>
#include <string_view>

namespace FHIR {

class Decimal {
public:
    Decimal() : literal_("0") {}
    // A JSON number literal such as "-12.50" or "1e3"; nothing when the text is not one.
    static std::optional<Decimal> fromLiteral(std::string_view literal);

    // The literal as written in the JSON.
    const std::string& literal() const { return literal_; }
    // The value in plain decimal notation, without an exponent ("1.5e2" gives "150").
    std::string plainText() const;
    double doubleValue() const;

    bool operator==(const Decimal&) const = default;

private:
    explicit Decimal(std::string literal) : literal_(std::move(literal)) {}
    std::string literal_;
};

// True when `text` is exactly one JSON number (RFC 8259 grammar).
bool isJSONNumber(std::string_view text);

} // namespace FHIR
