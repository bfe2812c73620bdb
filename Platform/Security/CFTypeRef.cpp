/*
 * Wraps dictionaries and arrays in shared, read-only objects, and returns null from an accessor
 * when the value holds another type.
 */
#include "Security/CFTypeRef.h"

#include "Security/CFDictionary.h"

namespace Security {

CFTypeRef::CFTypeRef(CFDictionary dictionary)
    : value_(std::make_shared<const CFDictionary>(std::move(dictionary))) {}

CFTypeRef::CFTypeRef(CFArray array) : value_(std::make_shared<const CFArray>(std::move(array))) {}

SecKeyRef CFTypeRef::key() const {
    auto* key = std::get_if<SecKeyRef>(&value_);
    return key ? *key : nullptr;
}

// The pointer is borrowed: it is valid only while something still shares the dictionary.
const CFDictionary* CFTypeRef::dictionary() const {
    auto* dictionary = std::get_if<std::shared_ptr<const CFDictionary>>(&value_);
    return dictionary ? dictionary->get() : nullptr;
}

const CFArray* CFTypeRef::array() const {
    auto* array = std::get_if<std::shared_ptr<const CFArray>>(&value_);
    return array ? array->get() : nullptr;
}

} // namespace Security
