#pragma once
// One value of a keychain query or result: null, a truth value, a number, a text, bytes, a key,
// a nested dictionary or an array, the shapes the platform's item calls pass around.

#include "Foundation/Data.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Security {

class CFDictionary;
class CFTypeRef;
class SecKey;
using SecKeyRef = std::shared_ptr<SecKey>;
using CFArray = std::vector<CFTypeRef>;

class CFTypeRef {
public:
    CFTypeRef() = default;
    CFTypeRef(std::nullptr_t) {}
    CFTypeRef(bool value) : value_(value) {}
    CFTypeRef(int value) : value_(static_cast<std::int64_t>(value)) {}
    CFTypeRef(std::int64_t value) : value_(value) {}
    CFTypeRef(const char* text) : value_(std::string(text)) {}
    CFTypeRef(std::string text) : value_(std::move(text)) {}
    CFTypeRef(Foundation::Data data) : value_(std::move(data)) {}
    CFTypeRef(SecKeyRef key) : value_(std::move(key)) {}
    CFTypeRef(CFDictionary dictionary);
    CFTypeRef(CFArray array);

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    // Each accessor gives the value when it has that type, else null (like `as?`).
    const bool* boolean() const { return std::get_if<bool>(&value_); }
    const std::int64_t* number() const { return std::get_if<std::int64_t>(&value_); }
    const std::string* string() const { return std::get_if<std::string>(&value_); }
    const Foundation::Data* data() const { return std::get_if<Foundation::Data>(&value_); }
    SecKeyRef key() const;
    const CFDictionary* dictionary() const;
    const CFArray* array() const;

private:
    std::variant<std::monostate, bool, std::int64_t, std::string, Foundation::Data, SecKeyRef,
                 std::shared_ptr<const CFDictionary>, std::shared_ptr<const CFArray>>
        value_;
};

} // namespace Security
