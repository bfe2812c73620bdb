#include "Foundation/HTTPHeaderFields.h"

#include "Foundation/ASCII.h"

#include <algorithm>

namespace Foundation {

HTTPHeaderFields::HTTPHeaderFields(std::initializer_list<Field> fields) {
    for (const auto& [name, value] : fields)
        set(name, value);
}

// Field names are ASCII tokens.
bool HTTPHeaderFields::namesEqual(std::string_view a, std::string_view b) {
    return ASCII::equalsIgnoringCase(a, b);
}

std::vector<HTTPHeaderFields::Field>::const_iterator HTTPHeaderFields::find(std::string_view name) const {
    return std::find_if(fields_.begin(), fields_.end(),
                        [&](const Field& f) { return namesEqual(f.first, name); });
}

std::optional<std::string> HTTPHeaderFields::value(std::string_view name) const {
    auto it = find(name);
    if (it == fields_.end())
        return std::nullopt;
    return it->second;
}

void HTTPHeaderFields::set(std::string_view name, std::optional<std::string> value) {
    auto it = fields_.begin() + (find(name) - fields_.cbegin());
    if (!value) {
        if (it != fields_.end())
            fields_.erase(it);
    } else if (it != fields_.end()) {
        it->second = std::move(*value);
    } else {
        fields_.emplace_back(std::string(name), std::move(*value));
    }
}

// Every field of every HTTP answer comes through here: one search, and the value appended in place.
void HTTPHeaderFields::add(std::string_view name, std::string_view value) {
    auto it = fields_.begin() + (find(name) - fields_.cbegin());
    if (it == fields_.end())
        fields_.emplace_back(std::string(name), std::string(value));
    else
        it->second.append(", ").append(value);
}

void HTTPHeaderFields::merge(const HTTPHeaderFields& other) {
    for (const auto& [name, value] : other.fields_)
        set(name, value);
}

} // namespace Foundation
