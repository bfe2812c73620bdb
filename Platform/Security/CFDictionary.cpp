/*
 * Looks up a key without adding it, which operator[] would do.
 */
#include "Security/CFDictionary.h"

namespace Security {

const CFTypeRef* CFDictionary::find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

} // namespace Security
