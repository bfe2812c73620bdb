#pragma once
// A FHIR primitive element: an optional value, plus the id and extensions its `_name` twin may carry.
// An element with only a twin (no value) reads as absent through `value`.

#include "FHIR/Element.h"
#include "FHIR/Indirect.h"
#include "FHIR/Text.h"
#include "Foundation/Decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace FHIR {

template <class T> struct Primitive {
    std::optional<T> value;
    // The `_name` twin: id and extensions of the primitive; empty for most primitives.
    Indirect<Element> element;

    Primitive() = default;
    template <class U>
    requires std::is_constructible_v<T, U&&> &&(!std::is_same_v<std::decay_t<U>, Primitive>)Primitive(U&& v)
        : value(std::forward<U>(v)) {}

    bool hasValue() const { return value.has_value(); }
    // True when the primitive carries neither a value nor an id or extension.
    bool isEmpty() const { return !value && (!element || element->hasNoElementContent()); }
    // The value, or `fallback` when there is none.
    T valueOr(T fallback) const { return value ? *value : std::move(fallback); }
};

// FHIR decimals keep the digits they were written with ("0.10" stays "0.10").
using Foundation::Decimal;

// string, code, id, uri, url, canonical, markdown, base64Binary, oid, uuid, xhtml: JSON strings.
using String = Primitive<Text>;
using Boolean = Primitive<bool>;
// integer, positiveInt, unsignedInt (32-bit).
using Integer = Primitive<std::int32_t>;

} // namespace FHIR
