#pragma once
// A keychain query or attribute set: attribute names (the kSec... constants) mapped to values.

#include "Security/CFTypeRef.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace Security {

class CFDictionary {
public:
    using Storage = std::map<std::string, CFTypeRef>;

    CFDictionary() = default;
    CFDictionary(std::initializer_list<Storage::value_type> entries) : entries_(entries) {}

    // The value under `key`, or null when the dictionary has none.
    const CFTypeRef* find(const std::string& key) const;
    CFTypeRef& operator[](const std::string& key) { return entries_[key]; }

    Storage::const_iterator begin() const { return entries_.begin(); }
    Storage::const_iterator end() const { return entries_.end(); }

private:
    Storage entries_;
};

} // namespace Security
