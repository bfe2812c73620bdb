#pragma once
// HTTP header fields in the order they were set. Names compare case-insensitively; the
// spelling of the first set is kept for sending.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Foundation {

class HTTPHeaderFields {
public:
    using Field = std::pair<std::string, std::string>;
    HTTPHeaderFields() = default;
    HTTPHeaderFields(std::initializer_list<Field> fields);

    std::optional<std::string> value(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != fields_.end(); }
    // Replaces any value under `name`; nil removes the field.
    void set(std::string_view name, std::optional<std::string> value);
    // Appends to an existing value with ", " (the platform's addValue).
    void add(std::string_view name, std::string_view value);
    void remove(std::string_view name) { set(name, std::nullopt); }
    // Room for `count` fields, for a reader that adds an answer's fields one by one.
    void reserve(std::size_t count) { fields_.reserve(count); }
    // `other` wins for names both hold.
    void merge(const HTTPHeaderFields& other);

    const std::vector<Field>& fields() const { return fields_; }
    std::size_t count() const { return fields_.size(); }
    bool isEmpty() const { return fields_.empty(); }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }
    bool operator==(const HTTPHeaderFields&) const = default;

    static bool namesEqual(std::string_view a, std::string_view b);

private:
    std::vector<Field>::const_iterator find(std::string_view name) const;
    std::vector<Field> fields_;
};

} // namespace Foundation
