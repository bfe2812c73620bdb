/*
 * Wraps an ordered std::set, so duplicates collapse, iteration runs upward, and the lowest and
 * highest index sit at its two ends.
 */
#pragma once
// A sorted set of non-negative indexes (sections to reload, rows to delete).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>

namespace Foundation {

class IndexSet {
public:
    using const_iterator = std::set<std::int64_t>::const_iterator;

    IndexSet() = default;
    explicit IndexSet(std::int64_t index) { insert(index); }
    IndexSet(std::initializer_list<std::int64_t> indexes) : indexes_(indexes) {}
    // `IndexSet(integersIn: lower..<upper)`.
    static IndexSet integersIn(std::int64_t lower, std::int64_t upper) {
        IndexSet set;
        // The range is half open: 2 and 5 give 2, 3 and 4, and an upper bound at or below the
        // lower gives an empty set.
        for (std::int64_t i = lower; i < upper; ++i)
            set.insert(i);
        return set;
    }

    void insert(std::int64_t index) { indexes_.insert(index); }
    void remove(std::int64_t index) { indexes_.erase(index); }
    bool contains(std::int64_t index) const { return indexes_.count(index) != 0; }
    std::size_t count() const { return indexes_.size(); }
    bool isEmpty() const { return indexes_.empty(); }
    std::optional<std::int64_t> first() const {
        // Dereferencing begin() of an empty set is undefined, so emptiness is tested first.
        return indexes_.empty() ? std::nullopt : std::optional<std::int64_t>(*indexes_.begin());
    }
    std::optional<std::int64_t> last() const {
        return indexes_.empty() ? std::nullopt : std::optional<std::int64_t>(*indexes_.rbegin());
    }
    // As with std::set, removing an index invalidates only iterators to that index.
    const_iterator begin() const { return indexes_.begin(); }
    const_iterator end() const { return indexes_.end(); }

    bool operator==(const IndexSet&) const = default;

private:
    std::set<std::int64_t> indexes_;
};

} // namespace Foundation
