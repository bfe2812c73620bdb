#pragma once
// One property-list object: the value tree that plists (Info.plist, analytics options) read into
// and that user defaults store. A value is a string, signed integer, real, Boolean, date, data,
// array or dictionary (string keys, sorted).

#include "Foundation/Data.h"
#include "Foundation/Date.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Foundation {

class PropertyListValue {
public:
    using Array = std::vector<PropertyListValue>;
    using Dictionary = std::map<std::string, PropertyListValue>;
    enum class Kind { string, integer, real, boolean, date, data, array, dictionary };

    // Non-explicit on purpose: `defaults.set(true, "hasRunBefore")` and `Array{"a", 1}` read naturally.
    PropertyListValue(std::string value) : value_(std::move(value)) {}
    PropertyListValue(const char* value) : value_(std::string(value)) {}
    PropertyListValue(std::int64_t value) : value_(value) {}
    PropertyListValue(int value) : value_(static_cast<std::int64_t>(value)) {}
    PropertyListValue(double value) : value_(value) {}
    PropertyListValue(bool value) : value_(value) {}
    PropertyListValue(Date value) : value_(value) {}
    PropertyListValue(Data value) : value_(std::move(value)) {}
    PropertyListValue(Array value) : value_(std::move(value)) {}
    PropertyListValue(Dictionary value) : value_(std::move(value)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }

    // Each accessor gives the value when it has that kind, else nothing (no conversions).
    const std::string* string() const { return std::get_if<std::string>(&value_); }
    std::optional<std::int64_t> integer() const { return get<std::int64_t>(); }
    std::optional<double> real() const { return get<double>(); }
    std::optional<bool> boolean() const { return get<bool>(); }
    std::optional<Date> date() const { return get<Date>(); }
    const Data* data() const { return std::get_if<Data>(&value_); }
    const Array* array() const { return std::get_if<Array>(&value_); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&value_); }

    bool operator==(const PropertyListValue&) const = default;

private:
    template <class T> std::optional<T> get() const {
        if (auto* v = std::get_if<T>(&value_))
            return *v;
        return std::nullopt;
    }
    // Order matches Kind.
    std::variant<std::string, std::int64_t, double, bool, Date, Data, Array, Dictionary> value_;
};

} // namespace Foundation
