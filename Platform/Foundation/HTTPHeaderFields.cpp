#include "Foundation/HTTPHeaderFields.h"

#include "Foundation/ASCII.h"

#include <algorithm>
#include <atomic>

namespace Foundation {

HTTPHeaderFields::HTTPHeaderFields(std::initializer_list<Field> fields) {
    for (const auto& [name, value] : fields)
        set(name, value);
}

const std::vector<HTTPHeaderFields::Field>& HTTPHeaderFields::none() {
    static const std::vector<Field> empty;
    return empty;
}

// Only this copy can reach fields no other copy shares, so a count of one stays one meanwhile.
// The count is read relaxed: the fence puts the reads that another thread made through a copy
// it has just dropped before the writes that follow.
std::vector<HTTPHeaderFields::Field>& HTTPHeaderFields::mutableFields() {
    if (!fields_)
        fields_ = std::make_shared<std::vector<Field>>();
    else if (fields_.use_count() > 1)
        fields_ = std::make_shared<std::vector<Field>>(*fields_);
    else
        std::atomic_thread_fence(std::memory_order_acquire);
    return *fields_;
}

// Field names are ASCII tokens.
bool HTTPHeaderFields::namesEqual(std::string_view a, std::string_view b) {
    return ASCII::equalsIgnoringCase(a, b);
}

std::vector<HTTPHeaderFields::Field>::const_iterator HTTPHeaderFields::find(std::string_view name) const {
    const auto& all = fields();
    return std::find_if(all.begin(), all.end(), [&](const Field& f) { return namesEqual(f.first, name); });
}

std::optional<std::string> HTTPHeaderFields::value(std::string_view name) const {
    auto it = find(name);
    if (it == fields().end())
        return std::nullopt;
    return it->second;
}

void HTTPHeaderFields::set(std::string_view name, std::optional<std::string> value) {
    const auto offset = find(name) - fields().begin();
    if (!value && offset == static_cast<std::ptrdiff_t>(count()))
        return; // nothing to remove, and nothing to copy for it
    auto& all = mutableFields();
    auto it = all.begin() + offset;
    if (!value)
        all.erase(it);
    else if (it != all.end())
        it->second = std::move(*value);
    else
        all.emplace_back(std::string(name), std::move(*value));
}

// Every field of every HTTP answer comes through here: one search, and the value appended in place.
void HTTPHeaderFields::add(std::string_view name, std::string_view value) {
    const auto offset = find(name) - fields().begin();
    auto& all = mutableFields();
    auto it = all.begin() + offset;
    if (it == all.end())
        all.emplace_back(std::string(name), std::string(value));
    else
        it->second.append(", ").append(value);
}

void HTTPHeaderFields::merge(const HTTPHeaderFields& other) {
    if (isEmpty()) {
        *this = other; // shares them
        return;
    }
    for (const auto& [name, value] : other)
        set(name, value);
}

} // namespace Foundation
