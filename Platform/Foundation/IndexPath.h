#pragma once
// The position of a row (table views) or item (collection views) in a section. Ordered by
// section, then row; usable as a key in ordered and hashed containers.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Foundation {

class IndexPath {
public:
    IndexPath() = default;
    // `IndexPath(row:section:)`; the same slot is the item of a collection view.
    IndexPath(std::int64_t row, std::int64_t section) : section_(section), row_(row) {}

    std::int64_t section() const { return section_; }
    std::int64_t row() const { return row_; }
    std::int64_t item() const { return row_; }

    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;

private:
    std::int64_t section_ = 0; // declared first so the defaulted ordering compares it first
    std::int64_t row_ = 0;
};

} // namespace Foundation

template <> struct std::hash<Foundation::IndexPath> {
    std::size_t operator()(const Foundation::IndexPath& path) const noexcept {
        return std::hash<std::int64_t>()(path.section()) * 1000003u ^ std::hash<std::int64_t>()(path.row());
    }
};
