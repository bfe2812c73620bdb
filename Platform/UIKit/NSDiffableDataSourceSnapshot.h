/*
 * Keeps an ordered list of sections with an ordered list of items for each, plus two hash maps
 * telling where a section sits and which section holds an item. Lists and maps describe the same
 * state, so the editing methods change both together, and removing a section renumbers the maps.
 * Appending, inserting, marking and asking for one section's items stop the program on an
 * identifier that clashes or is missing, while deletes and moves pass over unknown ones. Reload
 * and reconfigure marks sit in lists of their own until clearMarks empties them.
 */
#pragma once
// The state of a diffable data source: sections and their items, each named by a hashable
// identifier (std::hash and ==). Identifiers must be unique: a duplicate section or item stops
// the program with a message naming the call, as the platform raises.

#include "Foundation/FatalError.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace UIKit {

template <class SectionIdentifier, class ItemIdentifier> class NSDiffableDataSourceSnapshot {
public:
    std::int64_t numberOfSections() const { return std::int64_t(sections_.size()); }
    // Read from the item map, so the per-section lists need not be summed.
    std::int64_t numberOfItems() const { return std::int64_t(sectionOf_.size()); }
    std::int64_t numberOfItems(const SectionIdentifier& section) const {
        return std::int64_t(items_[indexOfSectionOrDie(section, "numberOfItems(inSection:)")].size());
    }
    std::vector<SectionIdentifier> sectionIdentifiers() const { return sections_; }
    // Joins the per-section lists in section order, the same order that indexOfItem counts in.
    std::vector<ItemIdentifier> itemIdentifiers() const {
        std::vector<ItemIdentifier> all;
        for (const auto& items : items_)
            all.insert(all.end(), items.begin(), items.end());
        return all;
    }
    std::vector<ItemIdentifier> itemIdentifiers(const SectionIdentifier& section) const {
        return items_[indexOfSectionOrDie(section, "itemIdentifiers(inSection:)")];
    }
    std::optional<std::int64_t> indexOfSection(const SectionIdentifier& section) const {
        auto found = sectionIndex_.find(section);
        return found == sectionIndex_.end() ? std::nullopt : std::optional<std::int64_t>(found->second);
    }
    // Position in the flat order of itemIdentifiers(), not within the section. With sections of 3
    // and 2 items, the second item of the second section gives 3 + 1 = 4. An unknown item gives
    // nullopt.
    std::optional<std::int64_t> indexOfItem(const ItemIdentifier& item) const {
        auto found = sectionOf_.find(item);
        if (found == sectionOf_.end())
            return std::nullopt;
        std::int64_t flat = 0;
        // Adds up the sizes of the sections before the item's own; the map then leaves just one
        // list to scan.
        for (std::size_t s = 0; s < found->second; ++s)
            flat += std::int64_t(items_[s].size());
        const auto& items = items_[found->second];
        return flat + std::int64_t(std::find(items.begin(), items.end(), item) - items.begin());
    }
    std::optional<SectionIdentifier> sectionIdentifier(const ItemIdentifier& containingItem) const {
        auto found = sectionOf_.find(containingItem);
        return found == sectionOf_.end() ? std::nullopt
                                         : std::optional<SectionIdentifier>(sections_[found->second]);
    }

    void appendSections(const std::vector<SectionIdentifier>& identifiers) {
        for (const auto& identifier : identifiers) {
            if (sectionIndex_.count(identifier))
                Foundation::fatalError(
                    "NSDiffableDataSourceSnapshot appendSections: section identifiers must be "
                    "unique; the snapshot already has this section");
            // Must come before push_back: the size at this point is the index the new section is
            // about to take. The empty item list added last keeps items_ in step with sections_.
            sectionIndex_.emplace(identifier, sections_.size());
            sections_.push_back(identifier);
            items_.emplace_back();
        }
    }
    // To the last section when none is named.
    void appendItems(const std::vector<ItemIdentifier>& identifiers,
                     const std::optional<SectionIdentifier>& toSection = std::nullopt) {
        // Checked first, so a snapshot without sections stops here even when the list of
        // identifiers is empty.
        if (sections_.empty())
            Foundation::fatalError(
                "NSDiffableDataSourceSnapshot appendItems: there are currently no sections in "
                "the data source; append a section first");
        const std::size_t section =
            toSection ? indexOfSectionOrDie(*toSection, "appendItems") : sections_.size() - 1;
        for (const auto& identifier : identifiers) {
            // emplace both tests and records: it reports false if the item is already in any
            // section, which also catches an identifier repeated within this same call.
            if (!sectionOf_.emplace(identifier, section).second)
                Foundation::fatalError(
                    "NSDiffableDataSourceSnapshot appendItems: item identifiers must be unique; "
                    "an item was appended that the snapshot already has");
            items_[section].push_back(identifier);
        }
    }
    void insertItems(const std::vector<ItemIdentifier>& identifiers, const ItemIdentifier& beforeItem) {
        insertNear(identifiers, beforeItem, 0);
    }
    void insertItemsAfter(const std::vector<ItemIdentifier>& identifiers, const ItemIdentifier& afterItem) {
        insertNear(identifiers, afterItem, 1);
    }
    // Unknown identifiers are skipped, so a second mention of one in the list does nothing. A
    // section that loses its last item stays, with an empty list.
    void deleteItems(const std::vector<ItemIdentifier>& identifiers) {
        for (const auto& identifier : identifiers) {
            auto found = sectionOf_.find(identifier);
            if (found == sectionOf_.end())
                continue;
            auto& items = items_[found->second];
            // erase needs a real element, not end(). That holds because an item found in the map
            // is also in the list of the section the map names.
            items.erase(std::find(items.begin(), items.end(), identifier));
            sectionOf_.erase(found);
        }
    }
    void deleteAllItems() {
        sections_.clear();
        items_.clear();
        sectionIndex_.clear();
        sectionOf_.clear();
    }
    // Removes the sections together with their items; unknown sections are skipped.
    void deleteSections(const std::vector<SectionIdentifier>& identifiers) {
        for (const auto& identifier : identifiers) {
            auto found = sectionIndex_.find(identifier);
            if (found == sectionIndex_.end())
                continue;
            const std::size_t index = found->second;
            // The items must leave the map here, while their list still exists: reindex only
            // rewrites entries for items that remain and would not drop these.
            for (const auto& item : items_[index])
                sectionOf_.erase(item);
            sections_.erase(sections_.begin() + std::ptrdiff_t(index));
            items_.erase(items_.begin() + std::ptrdiff_t(index));
            // Done after each removal, not once at the end, because the next identifier is looked
            // up by index. Removing A from A, B, C moves B from 1 to 0, and a stale 1 would then
            // delete C.
            reindex();
        }
    }
    // Moves the item to just before the anchor, into the anchor's section if that differs: c
    // before a turns a, b, c into c, a, b. An unknown item or anchor, or an item moved before
    // itself, changes nothing.
    void moveItem(const ItemIdentifier& item, const ItemIdentifier& beforeItem) {
        if (!sectionOf_.count(item) || !sectionOf_.count(beforeItem) || item == beforeItem)
            return;
        // The delete has to come first, since insertNear refuses an identifier that is still
        // present. This is also why an item equal to its anchor returns early: the anchor would be
        // gone by the insert.
        deleteItems({item});
        insertItems({item}, beforeItem);
    }
    // Marks items whose cells are asked for again (reload: fresh cells; reconfigure: the same cells).
    void reloadItems(const std::vector<ItemIdentifier>& identifiers) { mark(identifiers, reloaded_); }
    void reconfigureItems(const std::vector<ItemIdentifier>& identifiers) {
        mark(identifiers, reconfigured_);
    }
    const std::vector<ItemIdentifier>& reloadedItemIdentifiers() const { return reloaded_; }
    const std::vector<ItemIdentifier>& reconfiguredItemIdentifiers() const { return reconfigured_; }
    void clearMarks() {
        reloaded_.clear();
        reconfigured_.clear();
    }

private:
    // Turns a section into its index for callers that cannot go on without one; `call` only names
    // the public method in the message.
    std::size_t indexOfSectionOrDie(const SectionIdentifier& section, const char* call) const {
        auto found = sectionIndex_.find(section);
        if (found == sectionIndex_.end())
            Foundation::fatalError(std::string("NSDiffableDataSourceSnapshot ") + call +
                                   ": the section identifier is not in the snapshot");
        return found->second;
    }
    // Shared by both inserts. `after` is added to the anchor's position: 0 puts the new items in
    // front of it, 1 behind it.
    void insertNear(const std::vector<ItemIdentifier>& identifiers, const ItemIdentifier& anchor, int after) {
        auto found = sectionOf_.find(anchor);
        if (found == sectionOf_.end())
            Foundation::fatalError(
                "NSDiffableDataSourceSnapshot insertItems: the anchor item is not in the snapshot");
        const std::size_t section = found->second;
        // All identifiers are checked against the snapshot before the list is touched.
        for (const auto& identifier : identifiers)
            if (sectionOf_.count(identifier))
                Foundation::fatalError(
                    "NSDiffableDataSourceSnapshot insertItems: item identifiers must be unique; "
                    "an inserted item is already in the snapshot");
        auto& items = items_[section];
        // The anchor is known to be in this list, so adding 1 reaches end() at the furthest, which
        // is still a valid place to insert.
        auto at = std::find(items.begin(), items.end(), anchor) + after;
        items.insert(at, identifiers.begin(), identifiers.end());
        for (const auto& identifier : identifiers)
            sectionOf_.emplace(identifier, section);
    }
    // Rebuilds the section map from sections_ and overwrites each remaining item's section index.
    // It visits the whole snapshot, so its cost grows with the total number of items.
    void reindex() {
        sectionIndex_.clear();
        for (std::size_t s = 0; s < sections_.size(); ++s) {
            sectionIndex_.emplace(sections_[s], s);
            for (const auto& item : items_[s])
                sectionOf_[item] = s;
        }
    }
    // Appends to the given mark list in call order; an item must be in the snapshot at the time it
    // is marked.
    void mark(const std::vector<ItemIdentifier>& identifiers, std::vector<ItemIdentifier>& into) {
        for (const auto& identifier : identifiers) {
            if (!sectionOf_.count(identifier))
                Foundation::fatalError("NSDiffableDataSourceSnapshot reloadItems/reconfigureItems: the item "
                                       "identifier is not in the snapshot");
            into.push_back(identifier);
        }
    }

    std::vector<SectionIdentifier> sections_;
    // Parallel to sections_: items_[s] belongs to sections_[s], so both must grow and shrink at
    // the same index.
    std::vector<std::vector<ItemIdentifier>> items_;
    std::unordered_map<SectionIdentifier, std::size_t> sectionIndex_;
    // Holds a section index, not an identifier, so it goes stale whenever sections shift.
    std::unordered_map<ItemIdentifier, std::size_t> sectionOf_;
    std::vector<ItemIdentifier> reloaded_, reconfigured_;
};

} // namespace UIKit
