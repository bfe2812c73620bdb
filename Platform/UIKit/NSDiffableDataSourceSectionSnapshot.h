#pragma once
// The items of one section as an outline: root items with children to any depth, each parent
// expanded or collapsed. A data source shows the visible items (roots, and the children of
// expanded parents whose own parents are all expanded) in depth-first order. Identifiers must be
// unique across the whole outline: a duplicate stops the program, as the platform raises.

#include "Foundation/FatalError.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace UIKit {

template <class ItemIdentifier> class NSDiffableDataSourceSectionSnapshot {
public:
    // Appends to the roots, or as the last children of `parent`.
    void append(const std::vector<ItemIdentifier>& items,
                const std::optional<ItemIdentifier>& parent = std::nullopt) {
        if (parent && !contains(*parent))
            Foundation::fatalError(
                "NSDiffableDataSourceSectionSnapshot append: the parent is not in the snapshot");
        for (const auto& item : items) {
            if (contains(item))
                Foundation::fatalError("NSDiffableDataSourceSectionSnapshot append: item identifiers must be "
                                       "unique; an item was appended that the snapshot already has");
            childrenOf(parent).push_back(item);
            parents_.emplace(item, parent);
        }
    }
    // Deletes the items with all their descendants; unknown items are ignored.
    void deleteItems(const std::vector<ItemIdentifier>& items) {
        for (const auto& item : items) {
            auto found = parents_.find(item);
            if (found == parents_.end())
                continue;
            auto& siblings = childrenOf(found->second);
            siblings.erase(std::find(siblings.begin(), siblings.end(), item));
            forget(item);
        }
    }
    void deleteAll() {
        roots_.clear();
        children_.clear();
        parents_.clear();
        expanded_.clear();
    }

    // Expanding a collapsed parent shows its children; the state is kept for items without
    // children too, so children appended later show at once.
    void expand(const std::vector<ItemIdentifier>& items) {
        for (const auto& item : items)
            if (contains(item))
                expanded_.insert(item);
    }
    void collapse(const std::vector<ItemIdentifier>& items) {
        for (const auto& item : items)
            expanded_.erase(item);
    }
    bool isExpanded(const ItemIdentifier& item) const { return expanded_.count(item) > 0; }

    bool contains(const ItemIdentifier& item) const { return parents_.count(item) > 0; }
    bool hasChildren(const ItemIdentifier& item) const {
        auto found = children_.find(item);
        return found != children_.end() && !found->second.empty();
    }
    std::optional<ItemIdentifier> parent(const ItemIdentifier& item) const {
        auto found = parents_.find(item);
        return found == parents_.end() ? std::nullopt : found->second;
    }
    // 0 for a root; nothing for an unknown item.
    std::optional<std::int64_t> level(const ItemIdentifier& item) const {
        if (!contains(item))
            return std::nullopt;
        std::int64_t depth = 0;
        for (auto up = parent(item); up; up = parent(*up))
            ++depth;
        return depth;
    }
    bool isVisible(const ItemIdentifier& item) const {
        if (!contains(item))
            return false;
        for (auto up = parent(item); up; up = parent(*up))
            if (!isExpanded(*up))
                return false;
        return true;
    }

    const std::vector<ItemIdentifier>& rootItems() const { return roots_; }
    // Every item, depth first.
    std::vector<ItemIdentifier> items() const {
        std::vector<ItemIdentifier> all;
        walk(roots_, all, false);
        return all;
    }
    std::vector<ItemIdentifier> visibleItems() const {
        std::vector<ItemIdentifier> shown;
        walk(roots_, shown, true);
        return shown;
    }
    std::optional<std::int64_t> index(const ItemIdentifier& item) const {
        const auto all = items();
        auto found = std::find(all.begin(), all.end(), item);
        return found == all.end() ? std::nullopt : std::optional<std::int64_t>(found - all.begin());
    }
    // The subtree under `parent` (with `parent` as its root when asked), keeping expansion.
    NSDiffableDataSourceSectionSnapshot snapshot(const ItemIdentifier& parent,
                                                 bool includingParent = false) const {
        if (!contains(parent))
            Foundation::fatalError(
                "NSDiffableDataSourceSectionSnapshot snapshot(of:): the parent is not in the "
                "snapshot");
        NSDiffableDataSourceSectionSnapshot result;
        std::optional<ItemIdentifier> root;
        if (includingParent) {
            result.append({parent});
            root = parent;
            if (isExpanded(parent))
                result.expanded_.insert(parent);
        }
        copyChildren(parent, root, result);
        return result;
    }

private:
    std::vector<ItemIdentifier>& childrenOf(const std::optional<ItemIdentifier>& parent) {
        return parent ? children_[*parent] : roots_;
    }
    void forget(const ItemIdentifier& item) {
        if (auto found = children_.find(item); found != children_.end()) {
            for (const auto& child : std::vector<ItemIdentifier>(found->second))
                forget(child);
            children_.erase(item);
        }
        parents_.erase(item);
        expanded_.erase(item);
    }
    void walk(const std::vector<ItemIdentifier>& level, std::vector<ItemIdentifier>& into,
              bool visibleOnly) const {
        for (const auto& item : level) {
            into.push_back(item);
            auto found = children_.find(item);
            if (found != children_.end() && (!visibleOnly || isExpanded(item)))
                walk(found->second, into, visibleOnly);
        }
    }
    void copyChildren(const ItemIdentifier& from, const std::optional<ItemIdentifier>& to,
                      NSDiffableDataSourceSectionSnapshot& result) const {
        auto found = children_.find(from);
        if (found == children_.end())
            return;
        for (const auto& child : found->second) {
            result.append({child}, to);
            if (isExpanded(child))
                result.expanded_.insert(child);
            copyChildren(child, child, result);
        }
    }

    std::vector<ItemIdentifier> roots_;
    std::unordered_map<ItemIdentifier, std::vector<ItemIdentifier>> children_;
    std::unordered_map<ItemIdentifier, std::optional<ItemIdentifier>> parents_;
    std::unordered_set<ItemIdentifier> expanded_;
};

} // namespace UIKit
