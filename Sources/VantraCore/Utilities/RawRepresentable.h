#pragma once
// The app's enumerations list their raw values in `VantraCore::RawValues<E>`, beside each
// enumeration and inside the app's namespace, and read them with Foundation's helpers
// (`rawValue(e)`, `fromRawValue<E>(raw)`, `allCases<E>()`, see Foundation/RawRepresentable.h).
// One forwarding specialisation hands each app table to Foundation, so the app's tables need not
// leave the namespace of the types they describe.

#include "Foundation/RawRepresentable.h"

#include <iterator>

namespace VantraCore {

template <class E> struct RawValues;

using Foundation::allCases;
using Foundation::fromRawValue;
using Foundation::RawRepresentable;
using Foundation::rawValue;
using Foundation::RawValueType;
using Foundation::StringRawRepresentable;

} // namespace VantraCore

template <class E>
requires requires {
    std::size(VantraCore::RawValues<E>::cases);
}
struct Foundation::RawValues<E> : VantraCore::RawValues<E> {};
