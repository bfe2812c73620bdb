#pragma once
// HTTP header fields in the order they were set. Names compare case-insensitively; the
// spelling of the first set is kept for sending. Copies share the fields until one of them
// changes: every request starts as a copy of its session's defaults, and the transport tells
// a request that sends the same fields as the last one by their shared storage.

#include <memory>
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
    bool contains(std::string_view name) const { return find(name) != fields().end(); }
    // Replaces any value under `name`; nil removes the field.
    void set(std::string_view name, std::optional<std::string> value);
    // Appends to an existing value with ", " (the platform's addValue).
    void add(std::string_view name, std::string_view value);
    void remove(std::string_view name) { set(name, std::nullopt); }
    // Room for `count` fields, for a reader that adds an answer's fields one by one.
    void reserve(std::size_t count) { mutableFields().reserve(count); }
    // `other` wins for names both hold.
    void merge(const HTTPHeaderFields& other);

    const std::vector<Field>& fields() const { return fields_ ? *fields_ : none(); }
    std::size_t count() const { return fields().size(); }
    bool isEmpty() const { return fields().empty(); }
    auto begin() const { return fields().begin(); }
    auto end() const { return fields().end(); }
    bool operator==(const HTTPHeaderFields& other) const {
        return fields_ == other.fields_ || fields() == other.fields();
    }

    static bool namesEqual(std::string_view a, std::string_view b);

private:
    static const std::vector<Field>& none();
    // The fields to change: this copy's own, copied first when another copy shares them.
    std::vector<Field>& mutableFields();
    std::vector<Field>::const_iterator find(std::string_view name) const;
    // Nil while there are none.
    std::shared_ptr<std::vector<Field>> fields_;
};

} // namespace Foundation
