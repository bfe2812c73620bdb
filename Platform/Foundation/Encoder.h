#pragma once
// Writes typed values into a JSON value: members in the order they are encoded (declaration
// order), optional members left out when nil through `encodeIfPresent`, non-finite numbers
// refused with an EncodingError naming the coding path.
//
// A type becomes encodable by a member `void encode(Foundation::Encoder&) const` or, for enums
// and types it cannot change, a free function `void encode(Foundation::Encoder&, const T&)`
// found by argument-dependent lookup. A child encoder refers to its parent and must not
// outlive it.

#include "Foundation/Coding/CodingTraits.h"
#include "Foundation/CodingPath.h"
#include "Foundation/Data.h"
#include "Foundation/Date.h"
#include "Foundation/Decimal.h"
#include "Foundation/EncodingError.h"
#include "Foundation/JSONValue.h"
#include "Foundation/UUID.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Foundation {

class DateEncodingStrategy;
class Encoder;

namespace detail {
template <class T> void encodeByFunction(Encoder& encoder, const T& value);
template <class T>
concept HasEncodeMember = requires(const T& value, Encoder& encoder) {
    value.encode(encoder);
};
} // namespace detail

class Encoder {
public:
    // Writes into `target` (replacing what it held); `dateStrategy` may be null for the default.
    explicit Encoder(JSONValue& target, const DateEncodingStrategy* dateStrategy = nullptr)
        : target_(target), dateStrategy_(dateStrategy) {}

    std::string codingPath() const { return path_.description(); }

    // Keyed: makes this value a dictionary. Encoding a key again replaces its value in place.
    template <class T> void encode(std::string_view key, const T& value) {
        Encoder child(member(key), *this, CodingPath::member(path_, key));
        child.encode(value);
    }
    template <class T> void encodeIfPresent(std::string_view key, const std::optional<T>& value) {
        if (value)
            encode(key, *value);
    }
    void encodeNil(std::string_view key) { member(key) = JSONValue(); }
    // The member as an encoder of its own. The key must outlive it.
    Encoder nested(std::string_view key) {
        return Encoder(member(key), *this, CodingPath::member(path_, key));
    }

    // Unkeyed: makes this value an array.
    template <class T> void append(const T& value) {
        if (!target_.isArray())
            target_ = JSONValue::array();
        std::size_t index = target_.size();
        Encoder child(target_.append(JSONValue()), *this, CodingPath::element(path_, index));
        child.encode(value);
    }

    // Single value: this value becomes `value`.
    template <class T> void encode(const T& value);
    void encodeNil() { target_ = JSONValue(); }

    // Primitive writes, also usable directly.
    void encodeDouble(double value);
    void encodeDate(const Date& value);

    [[noreturn]] void throwInvalidValue(const std::string& description) const;

private:
    Encoder(JSONValue& target, const Encoder& parent, CodingPath path)
        : target_(target), dateStrategy_(parent.dateStrategy_), path_(path) {}
    JSONValue& member(std::string_view key) {
        if (!target_.isObject())
            target_ = JSONValue::object();
        return target_.set(key, JSONValue());
    }

    JSONValue& target_;
    const DateEncodingStrategy* dateStrategy_;
    CodingPath path_;
};

template <class T> void Encoder::encode(const T& value) {
    if constexpr (detail::IsOptional<T>::value) {
        if (value)
            encode(*value);
        else
            target_ = JSONValue();
    } else if constexpr (std::is_same_v<T, bool>) {
        target_ = JSONValue(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        target_ = JSONValue(static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T>) {
        target_ = JSONValue(static_cast<unsigned long long>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        encodeDouble(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        target_ = JSONValue(std::string_view(value));
    } else if constexpr (std::is_same_v<T, Decimal>) {
        target_ = JSONValue(value);
    } else if constexpr (std::is_same_v<T, Date>) {
        encodeDate(value);
    } else if constexpr (std::is_same_v<T, Data>) {
        target_ = JSONValue(value.base64EncodedString());
    } else if constexpr (std::is_same_v<T, UUID>) {
        target_ = JSONValue(value.uuidString());
    } else if constexpr (std::is_same_v<T, JSONValue>) {
        target_ = value;
    } else if constexpr (detail::IsVector<T>::value) {
        target_ = JSONValue::array();
        for (const auto& element : value)
            append(element);
    } else if constexpr (detail::IsStringMap<T>::value) {
        target_ = JSONValue::object();
        for (const auto& [key, element] : value) {
            Encoder child(target_.appendMember(key, JSONValue()), *this, CodingPath::member(path_, key));
            child.encode(element);
        }
    } else {
        // A type that writes no member still encodes as an empty dictionary.
        target_ = JSONValue::object();
        if constexpr (detail::HasEncodeMember<T>)
            value.encode(*this);
        else
            detail::encodeByFunction(*this, value);
    }
}

namespace detail {
template <class T> void encodeByFunction(Encoder& encoder, const T& value) {
    encode(encoder, value);
}
} // namespace detail

} // namespace Foundation
