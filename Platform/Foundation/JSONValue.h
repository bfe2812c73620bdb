#pragma once
// A JSON document as read or written: members keep their order, and numbers keep the exact
// text they were written with, so a value read and written again loses no digits. Parsing is
// strict (RFC 8259, valid UTF-8, one value, depth at most 512) and reports bad input as a
// DecodingError.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class Decimal;

class JSONValue {
public:
    enum class Kind { null, boolean, number, string, array, object };
    struct WritingOptions {
        bool prettyPrinted = false;
        bool sortedKeys = false;
        bool escapesSlashes = false;
    };
    static constexpr std::size_t maximumDepth = 512;

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(bool value) : kind_(Kind::boolean), bool_(value) {}
    JSONValue(int value) : JSONValue(static_cast<long long>(value)) {}
    JSONValue(long value) : JSONValue(static_cast<long long>(value)) {}
    JSONValue(long long value);
    JSONValue(unsigned value) : JSONValue(static_cast<unsigned long long>(value)) {}
    JSONValue(unsigned long value) : JSONValue(static_cast<unsigned long long>(value)) {}
    JSONValue(unsigned long long value);
    // Non-finite values have no JSON form and give null (the encoder rejects them earlier).
    JSONValue(double value);
    JSONValue(const Decimal& value);
    explicit JSONValue(std::string value) : kind_(Kind::string), text_(std::move(value)) {}
    explicit JSONValue(const char* value) : JSONValue(std::string(value)) {}
    explicit JSONValue(std::string_view value) : JSONValue(std::string(value)) {}

    static JSONValue array() { return JSONValue(Kind::array); }
    static JSONValue object() { return JSONValue(Kind::object); }
    // Throws DecodingError (dataCorrupted) for anything but exactly one valid JSON value.
    static JSONValue parse(std::string_view text);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::null; }
    bool isBool() const { return kind_ == Kind::boolean; }
    bool isNumber() const { return kind_ == Kind::number; }
    bool isString() const { return kind_ == Kind::string; }
    bool isArray() const { return kind_ == Kind::array; }
    bool isObject() const { return kind_ == Kind::object; }
    // What the platform's decoder calls the kind in its messages ("a string", "null").
    static const char* describe(Kind kind);

    bool boolValue() const { return bool_; }
    const std::string& stringValue() const { return text_; }
    // The number's text exactly as read (or as written for a value built here).
    const std::string& numberText() const { return text_; }
    double doubleValue() const;
    // True when the number's text has no fraction or exponent.
    bool isIntegerText() const;

    // Array elements, or object member values in order.
    const std::vector<JSONValue>& elements() const { return values_; }
    // Object member names, parallel to `elements()`.
    const std::vector<std::string>& keys() const { return keys_; }
    std::size_t size() const { return values_.size(); }
    const JSONValue& operator[](std::size_t index) const { return values_.at(index); }
    // The member named `key`, or nullptr (also when this is no object).
    const JSONValue* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }

    // Sets a member (replacing one of the same name in place); makes a null value an object.
    JSONValue& set(std::string_view key, JSONValue value);
    // Adds a member without looking for an existing one (keys known to be distinct).
    JSONValue& appendMember(std::string key, JSONValue value);
    // Appends an element; makes a null value an array.
    JSONValue& append(JSONValue value);

    std::string dump() const { return dump(WritingOptions()); }
    std::string dump(const WritingOptions& options) const;

    // Bridges to nlohmann::json for code that wants its API (numbers then become int64, uint64
    // or double).
    static JSONValue fromJSON(const nlohmann::json& json);
    static JSONValue fromJSON(const nlohmann::ordered_json& json);
    nlohmann::json toJSON() const;
    nlohmann::ordered_json toOrderedJSON() const;

    // Structural equality; numbers compare by value ("1.0" == "1"), members in any order.
    bool operator==(const JSONValue& other) const;

private:
    explicit JSONValue(Kind kind) : kind_(kind) {}
    static JSONValue numberFromText(std::string text);
    friend class JSONValueBuilder;

    Kind kind_ = Kind::null;
    bool bool_ = false;
    std::string text_;              // string contents or number text
    std::vector<JSONValue> values_; // array elements or member values
    std::vector<std::string> keys_; // member names
};

} // namespace Foundation
