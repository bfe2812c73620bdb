/*
 * Checks one JSON value against the requested type and returns it or throws an error carrying the
 * coding path. The keyed and unkeyed lookups find a child value, and the typed template in the
 * header calls the primitive reads here. Each read tests for null before kind, so a null is
 * reported as a missing value and not as a wrong type. Integers pass through a shared conversion
 * that keeps full 64-bit precision; dates are handed to a strategy.
 */
#include "Foundation/Decoder.h"

#include "Foundation/DateDecodingStrategy.h"

#include <charconv>
#include <cmath>

namespace Foundation {

// Returns null only for an absent key; a member that is JSON null comes back as a pointer to that
// null value. The pointer refers into the decoded JSON and is not owned.
const JSONValue* Decoder::findMember(std::string_view key) const {
    if (!value_.isObject()) {
        if (value_.isNull()) {
            throw DecodingError(DecodingError::Kind::valueNotFound, codingPath(),
                                "Cannot get keyed decoding container -- found null value instead.");
        }
        throwTypeMismatch("Dictionary<String, Any>");
    }
    return value_.find(key);
}

const JSONValue& Decoder::requireMember(std::string_view key) const {
    const JSONValue* member = findMember(key);
    if (!member) {
        // The path includes the missing key, so the error points at the absent member and not at
        // its parent.
        throw DecodingError(DecodingError::Kind::keyNotFound, CodingPath::member(path_, key).description(),
                            "No value associated with key \"" + std::string(key) + "\".");
    }
    return *member;
}

// Null counts as a type mismatch here, whereas findMember reports it as a missing value.
std::vector<std::string> Decoder::allKeys() const {
    if (!value_.isObject())
        throwTypeMismatch("Dictionary<String, Any>");
    return value_.keys();
}

std::size_t Decoder::count() const {
    if (!value_.isArray()) {
        if (value_.isNull()) {
            throw DecodingError(DecodingError::Kind::valueNotFound, codingPath(),
                                "Cannot get unkeyed decoding container -- found null value instead.");
        }
        throwTypeMismatch("Array<Any>");
    }
    return value_.size();
}

Decoder Decoder::element(std::size_t index) const {
    // Also rejects values that are not arrays, so the index is checked only against a real length.
    std::size_t n = count();
    if (index >= n) {
        throw DecodingError(DecodingError::Kind::valueNotFound,
                            CodingPath::element(path_, index).description(), "Unkeyed container is at end.");
    }
    // The child inherits this decoder's date strategy and gets a path extended by the index.
    return Decoder(value_[index], *this, CodingPath::element(path_, index));
}

void Decoder::throwDataCorrupted(const std::string& description) const {
    throw DecodingError(DecodingError::Kind::dataCorrupted, codingPath(), description);
}

void Decoder::throwTypeMismatch(const char* expectedType) const {
    throw DecodingError(DecodingError::Kind::typeMismatch, codingPath(),
                        std::string("Expected to decode ") + expectedType + " but found " +
                            JSONValue::describe(value_.kind()) + " instead.");
}

// A null typeName is used for types with no name to report and gives "Expected a value but found
// null instead."
void Decoder::requireValue(const char* typeName) const {
    if (!value_.isNull())
        return;
    throw DecodingError(DecodingError::Kind::valueNotFound, codingPath(),
                        std::string("Expected ") + (typeName ? typeName : "a") +
                            " value but found null instead.");
}

bool Decoder::decodeBool() const {
    requireValue("Bool");
    if (!value_.isBool())
        throwTypeMismatch("Bool");
    return value_.boolValue();
}

namespace {

// The number as a whole value when it is one: integer text directly, other text ("1.0",
// "2e3") when its value is whole and exactly representable.
template <class Integer> std::optional<Integer> wholeNumber(const JSONValue& value) {
    const std::string& text = value.numberText();
    Integer result = 0;
    // Integer text skips double, which is exact only up to 2^53: 9007199254740993 would otherwise
    // come back as 9007199254740992.
    if (value.isIntegerText()) {
        // Fails on overflow, and on a minus sign when Integer is unsigned.
        auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
        if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
            return std::nullopt;
        return result;
    }
    double number = value.doubleValue();
    // NaN differs from itself and so fails here; infinity passes and is caught by the range test.
    if (std::trunc(number) != number)
        return std::nullopt;
    // 2^63 and 2^64 are exactly representable; anything at or beyond them is out of range.
    if (number < static_cast<double>(std::numeric_limits<Integer>::min()) ||
        number >= static_cast<double>(std::numeric_limits<Integer>::max()) + 1.0)
        return std::nullopt;
    // The range test must come first, because converting an out-of-range double to an integer is
    // undefined.
    return static_cast<Integer>(number);
}

} // namespace

// Narrow types share this read by passing their own limits: 70000 asked for as Int16 parses, then
// exceeds 32767 and throws. The name goes into messages and must not be null.
std::int64_t Decoder::decodeInteger(const char* typeName, std::int64_t minimum, std::int64_t maximum) const {
    requireValue(typeName);
    if (!value_.isNumber())
        throwTypeMismatch(typeName);
    auto number = wholeNumber<std::int64_t>(value_);
    // A fraction such as 1.5 ends here too, reported as corrupted data and not as a wrong type,
    // since the value is a number.
    if (!number || *number < minimum || *number > maximum) {
        throwDataCorrupted("Parsed JSON number <" + value_.numberText() + "> does not fit in " + typeName +
                           ".");
    }
    return *number;
}

std::uint64_t Decoder::decodeUnsigned(const char* typeName, std::uint64_t maximum) const {
    requireValue(typeName);
    if (!value_.isNumber())
        throwTypeMismatch(typeName);
    // Negative input gives no value: "-1" fails as unsigned text, and "-1.0" fails the lower
    // bound.
    auto number = wholeNumber<std::uint64_t>(value_);
    if (!number || *number > maximum) {
        throwDataCorrupted("Parsed JSON number <" + value_.numberText() + "> does not fit in " + typeName +
                           ".");
    }
    return *number;
}

double Decoder::decodeDouble() const {
    requireValue("Double");
    if (!value_.isNumber())
        throwTypeMismatch("Double");
    double number = value_.doubleValue();
    // Catches numbers that are valid JSON but have no finite double.
    if (!std::isfinite(number)) {
        throwDataCorrupted("Parsed JSON number <" + value_.numberText() + "> does not fit in Double.");
    }
    return number;
}

std::string Decoder::decodeString() const {
    requireValue("String");
    if (!value_.isString())
        throwTypeMismatch("String");
    return value_.stringValue();
}

Decimal Decoder::decodeDecimal() const {
    requireValue("Decimal");
    if (!value_.isNumber())
        throwTypeMismatch("Decimal");
    // Reads the source text instead of a double, so "1.50" keeps its final zero. The result is
    // used unchecked, which relies on JSON number syntax being a subset of what fromString
    // accepts.
    return *Decimal::fromString(value_.numberText());
}

Date Decoder::decodeDate() const {
    requireValue("Date");
    // Built once, on the first date read, and shared by all decoders without a strategy of their
    // own.
    static const DateDecodingStrategy defaultStrategy;
    // The strategy receives this decoder, not a parsed value, so it decides itself which JSON form
    // to read.
    return (dateStrategy_ ? *dateStrategy_ : defaultStrategy).decode(*this);
}

Data Decoder::decodeData() const {
    // Null and non-text values already throw in decodeString, with "String" as the expected type;
    // only malformed Base64 reaches the check below.
    auto data = Data::fromBase64(decodeString());
    if (!data)
        throwDataCorrupted("Encountered Data is not valid Base64.");
    return *data;
}

UUID Decoder::decodeUUID() const {
    // As with Base64 data, a wrong kind throws inside decodeString, and bad text is reported as
    // corrupted data.
    auto uuid = UUID::fromString(decodeString());
    if (!uuid)
        throwDataCorrupted("Attempted to decode UUID from invalid UUID string.");
    return *uuid;
}

} // namespace Foundation
