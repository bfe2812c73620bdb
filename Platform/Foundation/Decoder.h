#pragma once
// Reads one JSON value as typed data with the platform decoder's strictness: a required member
// that is missing, null where a value is required, or a value of the wrong kind throws a
// DecodingError naming the full coding path. Unknown members are ignored. Integers reject
// fractions, text and out-of-range values; integers are accepted where a Double is asked for.
//
// A type becomes decodable by a constructor `T(const Foundation::Decoder&)` or, for enums and
// types it cannot change, a free function `void decode(const Foundation::Decoder&, T&)` found
// by argument-dependent lookup. Decoders are cheap views made on the stack: a child decoder
// refers to its parent and must not outlive it.

#include "Foundation/Coding/CodingTraits.h"
#include "Foundation/CodingPath.h"
#include "Foundation/Data.h"
#include "Foundation/Date.h"
#include "Foundation/Decimal.h"
#include "Foundation/DecodingError.h"
#include "Foundation/JSONValue.h"
#include "Foundation/UUID.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Foundation {

class DateDecodingStrategy;
class Decoder;

namespace detail {
template <class T> void decodeByFunction(const Decoder& decoder, T& value);
} // namespace detail

class Decoder {
public:
    // A decoder for the top-level `value`; `dateStrategy` may be null for the default.
    explicit Decoder(const JSONValue& value, const DateDecodingStrategy* dateStrategy = nullptr)
        : value_(value), dateStrategy_(dateStrategy) {}

    const JSONValue& value() const { return value_; }
    std::string codingPath() const { return path_.description(); }

    // Keyed access; each throws typeMismatch when this value is no dictionary.
    template <class T> T decode(std::string_view key) const {
        const JSONValue& member = requireMember(key);
        return Decoder(member, *this, CodingPath::member(path_, key)).decode<T>();
    }
    // Absent or null gives nil; a present value of the wrong kind still throws.
    template <class T> std::optional<T> decodeIfPresent(std::string_view key) const {
        const JSONValue* member = findMember(key);
        if (!member || member->isNull())
            return std::nullopt;
        return Decoder(*member, *this, CodingPath::member(path_, key)).decode<T>();
    }
    bool contains(std::string_view key) const { return findMember(key) != nullptr; }
    // True when the member is absent or null.
    bool decodeNil(std::string_view key) const {
        const JSONValue* member = findMember(key);
        return !member || member->isNull();
    }
    std::vector<std::string> allKeys() const;
    // The member as a decoder of its own (keyNotFound when absent). The key must outlive it.
    Decoder nested(std::string_view key) const {
        return Decoder(requireMember(key), *this, CodingPath::member(path_, key));
    }

    // Unkeyed access; each throws typeMismatch when this value is no array.
    std::size_t count() const;
    Decoder element(std::size_t index) const;

    // Single-value access: this value as `T`.
    template <class T> T decode() const;
    bool decodeNil() const { return value_.isNull(); }

    // Errors for checks of the caller's own (an unknown enum raw value, a bad format).
    [[noreturn]] void throwDataCorrupted(const std::string& description) const;
    [[noreturn]] void throwTypeMismatch(const char* expectedType) const;

    // Primitive reads, also usable directly.
    bool decodeBool() const;
    std::int64_t decodeInteger(const char* typeName, std::int64_t minimum, std::int64_t maximum) const;
    std::uint64_t decodeUnsigned(const char* typeName, std::uint64_t maximum) const;
    double decodeDouble() const;
    std::string decodeString() const;
    Decimal decodeDecimal() const;
    Date decodeDate() const;
    Data decodeData() const;
    UUID decodeUUID() const;

private:
    Decoder(const JSONValue& value, const Decoder& parent, CodingPath path)
        : value_(value), dateStrategy_(parent.dateStrategy_), path_(path) {}
    const JSONValue* findMember(std::string_view key) const;
    const JSONValue& requireMember(std::string_view key) const;
    void requireValue(const char* typeName) const;

    const JSONValue& value_;
    const DateDecodingStrategy* dateStrategy_;
    CodingPath path_;
};

template <class T> T Decoder::decode() const {
    if constexpr (detail::IsOptional<T>::value) {
        if (value_.isNull())
            return std::nullopt;
        return decode<typename T::value_type>();
    } else if constexpr (std::is_same_v<T, bool>) {
        return decodeBool();
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return static_cast<T>(decodeInteger(sizeof(T) == 8   ? "Int"
                                            : sizeof(T) == 4 ? "Int32"
                                                             : "Int16",
                                            std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(
            decodeUnsigned(sizeof(T) == 8 ? "UInt" : "UInt32", std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(decodeDouble());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return decodeString();
    } else if constexpr (std::is_same_v<T, Decimal>) {
        return decodeDecimal();
    } else if constexpr (std::is_same_v<T, Date>) {
        return decodeDate();
    } else if constexpr (std::is_same_v<T, Data>) {
        return decodeData();
    } else if constexpr (std::is_same_v<T, UUID>) {
        return decodeUUID();
    } else if constexpr (std::is_same_v<T, JSONValue>) {
        return value_;
    } else if constexpr (detail::IsVector<T>::value) {
        T result;
        std::size_t n = count();
        result.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            result.push_back(element(i).template decode<typename T::value_type>());
        return result;
    } else if constexpr (detail::IsStringMap<T>::value) {
        if (!value_.isObject())
            throwTypeMismatch("Dictionary<String, Any>");
        T result;
        for (std::size_t i = 0; i < value_.size(); ++i) {
            const std::string& key = value_.keys()[i];
            result[key] = Decoder(value_.elements()[i], *this, CodingPath::member(path_, key))
                              .template decode<typename T::mapped_type>();
        }
        return result;
    } else if constexpr (std::is_constructible_v<T, const Decoder&>) {
        requireValue(nullptr);
        return T(*this);
    } else {
        requireValue(nullptr);
        T result{};
        detail::decodeByFunction(*this, result);
        return result;
    }
}

namespace detail {
template <class T> void decodeByFunction(const Decoder& decoder, T& value) {
    decode(decoder, value);
}
} // namespace detail

} // namespace Foundation
