#pragma once
// A collection view data source driven by snapshots: apply() diffs the new snapshot against the
// shown one, keeps the cells and measured sizes of surviving items (moved where needed) and the
// first one in view where it was on screen, asks the cell provider only for new, reloaded or
// reconfigured items, and changes index paths at once (also when animated). A section may
// instead be given as an outline (a section snapshot): it then shows the outline's visible
// items, and a tap on a parent row whose list cell has an outline disclosure expands or
// collapses it through the section snapshot handlers. Main thread only.

#include "Foundation/Thread.h"
#include "UIKit/Lists/SnapshotDifference.h"
#include "UIKit/NSDiffableDataSourceSectionSnapshot.h"
#include "UIKit/NSDiffableDataSourceSnapshot.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewListCell.h"

#include <functional>

namespace UIKit {

template <class SectionIdentifier, class ItemIdentifier>
class UICollectionViewDiffableDataSource : public UICollectionViewDataSource {
public:
    using Snapshot = NSDiffableDataSourceSnapshot<SectionIdentifier, ItemIdentifier>;
    using SectionSnapshot = NSDiffableDataSourceSectionSnapshot<ItemIdentifier>;
    // Asked before a parent row expands or collapses by a tap (absent: allowed), and told just
    // before it does.
    struct SectionSnapshotHandlers {
        std::function<bool(const ItemIdentifier&)> shouldExpandItem, shouldCollapseItem;
        std::function<void(const ItemIdentifier&)> willExpandItem, willCollapseItem;
    };
    using CellProvider = std::function<std::shared_ptr<UICollectionViewCell>(
        UICollectionView&, const Foundation::IndexPath&, const ItemIdentifier&)>;
    using SupplementaryViewProvider = std::function<std::shared_ptr<UICollectionReusableView>(
        UICollectionView&, const std::string&, const Foundation::IndexPath&)>;

    // Becomes the collection view's data source; the collection view holds it weakly, so the
    // caller keeps it (as the platform's callers keep theirs).
    static std::shared_ptr<UICollectionViewDiffableDataSource>
    make(const std::shared_ptr<UICollectionView>& view, CellProvider cellProvider) {
        auto source = std::make_shared<UICollectionViewDiffableDataSource>(view, std::move(cellProvider));
        view->setDataSource(source);
        return source;
    }
    UICollectionViewDiffableDataSource(const std::shared_ptr<UICollectionView>& view,
                                       CellProvider cellProvider)
        : collectionView_(view), cellProvider_(std::move(cellProvider)) {}

    void setSupplementaryViewProvider(SupplementaryViewProvider provider) {
        supplementaryProvider_ = std::move(provider);
    }

    Snapshot snapshot() const { return snapshot_; }

    const SectionSnapshotHandlers& sectionSnapshotHandlers() const { return handlers_; }
    void setSectionSnapshotHandlers(SectionSnapshotHandlers handlers) { handlers_ = std::move(handlers); }

    // The outline given for the section, or its items as roots when it was given flat.
    SectionSnapshot snapshot(const SectionIdentifier& section) const {
        if (auto found = sectionSnapshots_.find(section); found != sectionSnapshots_.end())
            return found->second;
        SectionSnapshot flat;
        if (snapshot_.indexOfSection(section))
            flat.append(snapshot_.itemIdentifiers(section));
        return flat;
    }
    // Shows the outline's visible items as the section's items (the section is appended when
    // the snapshot has none).
    void apply(const SectionSnapshot& sectionSnapshot, const SectionIdentifier& section,
               bool animatingDifferences = true, std::function<void()> completion = nullptr) {
        Snapshot next = snapshot_;
        if (next.indexOfSection(section))
            next.deleteItems(next.itemIdentifiers(section));
        else
            next.appendSections({section});
        const auto visible = sectionSnapshot.visibleItems();
        if (!visible.empty())
            next.appendItems(visible, section);
        sectionSnapshots_.erase(section);
        apply(std::move(next), animatingDifferences);
        sectionSnapshots_.insert_or_assign(section, sectionSnapshot);
        refreshOutlineMarks(section);
        if (completion)
            completion();
    }

    void apply(Snapshot snapshot, bool animatingDifferences = true,
               std::function<void()> completion = nullptr) {
        (void)animatingDifferences; // index paths change at once either way
        Foundation::dispatchPreconditionOnMain();
        auto view = collectionView_.lock();
        const Snapshot old = std::move(snapshot_);
        snapshot_ = std::move(snapshot);
        const auto reloaded = snapshot_.reloadedItemIdentifiers();
        const auto reconfigured = snapshot_.reconfiguredItemIdentifiers();
        snapshot_.clearMarks();
        dropStaleOutlines();
        if (view) {
            std::unordered_map<ItemIdentifier, std::int64_t> ids;
            auto numbered = [&ids](const Snapshot& s) {
                std::vector<std::vector<std::int64_t>> sections;
                for (const auto& section : s.sectionIdentifiers()) {
                    sections.emplace_back();
                    for (const auto& item : s.itemIdentifiers(section))
                        sections.back().push_back(
                            ids.try_emplace(item, std::int64_t(ids.size())).first->second);
                }
                return sections;
            };
            const auto before = numbered(old);
            const auto difference = SnapshotDifference::between(before, numbered(snapshot_));
            lastDifference_ = difference;
            std::map<std::int64_t, std::int64_t> sectionSurvivors;
            const auto oldSections = old.sectionIdentifiers();
            for (std::size_t s = 0; s < oldSections.size(); ++s)
                if (auto index = snapshot_.indexOfSection(oldSections[s]))
                    sectionSurvivors[std::int64_t(s)] = *index;
            view->applyItemMoves(difference.survivors, sectionSurvivors);
            view->reloadItems(pathsOf(reloaded));
            view->reconfigureItems(pathsOf(reconfigured));
            view->layoutIfNeeded();
        }
        if (completion)
            completion();
    }

    std::optional<ItemIdentifier> itemIdentifier(const Foundation::IndexPath& indexPath) const {
        const auto sections = snapshot_.sectionIdentifiers();
        if (indexPath.section() < 0 || indexPath.section() >= std::int64_t(sections.size()))
            return std::nullopt;
        const auto items = snapshot_.itemIdentifiers(sections[std::size_t(indexPath.section())]);
        if (indexPath.item() < 0 || indexPath.item() >= std::int64_t(items.size()))
            return std::nullopt;
        return items[std::size_t(indexPath.item())];
    }
    std::optional<Foundation::IndexPath> indexPath(const ItemIdentifier& item) const {
        auto section = snapshot_.sectionIdentifier(item);
        if (!section)
            return std::nullopt;
        const auto items = snapshot_.itemIdentifiers(*section);
        return Foundation::IndexPath(
            std::int64_t(std::find(items.begin(), items.end(), item) - items.begin()),
            *snapshot_.indexOfSection(*section));
    }
    std::optional<SectionIdentifier> sectionIdentifier(std::int64_t index) const {
        const auto sections = snapshot_.sectionIdentifiers();
        if (index < 0 || index >= std::int64_t(sections.size()))
            return std::nullopt;
        return sections[std::size_t(index)];
    }
    // What the last apply changed (for tests and animations).
    const SnapshotDifference& lastDifference() const { return lastDifference_; }

    std::int64_t numberOfSections(UICollectionView&) override { return snapshot_.numberOfSections(); }
    std::int64_t numberOfItemsInSection(UICollectionView&, std::int64_t section) override {
        auto identifier = sectionIdentifier(section);
        return identifier ? snapshot_.numberOfItems(*identifier) : 0;
    }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view,
                                                        const Foundation::IndexPath& path) override {
        auto item = itemIdentifier(path);
        if (!item)
            Foundation::fatalError("UICollectionViewDiffableDataSource: no item at the requested index path");
        auto cell = cellProvider_(view, path, *item);
        if (auto list = std::dynamic_pointer_cast<UICollectionViewListCell>(cell))
            list->setOutlineExpanded(isOutlineExpanded(path, *item));
        return cell;
    }
    bool toggleOutlineItem(UICollectionView&, const Foundation::IndexPath& path) override {
        auto item = itemIdentifier(path);
        auto section = sectionIdentifier(path.section());
        if (!item || !section)
            return false;
        auto found = sectionSnapshots_.find(*section);
        if (found == sectionSnapshots_.end() || !found->second.hasChildren(*item))
            return false;
        SectionSnapshot outline = found->second;
        const auto handlers = handlers_; // a handler may replace them
        if (outline.isExpanded(*item)) {
            if (handlers.shouldCollapseItem && !handlers.shouldCollapseItem(*item))
                return true;
            if (handlers.willCollapseItem)
                handlers.willCollapseItem(*item);
            outline.collapse({*item});
        } else {
            if (handlers.shouldExpandItem && !handlers.shouldExpandItem(*item))
                return true;
            if (handlers.willExpandItem)
                handlers.willExpandItem(*item);
            outline.expand({*item});
        }
        apply(outline, *section, true);
        return true;
    }
    std::shared_ptr<UICollectionReusableView>
    viewForSupplementaryElementOfKind(UICollectionView& view, const std::string& kind,
                                      const Foundation::IndexPath& path) override {
        return supplementaryProvider_ ? supplementaryProvider_(view, kind, path) : nullptr;
    }

private:
    bool isOutlineExpanded(const Foundation::IndexPath& path, const ItemIdentifier& item) const {
        auto section = sectionIdentifier(path.section());
        auto found = section ? sectionSnapshots_.find(*section) : sectionSnapshots_.end();
        return found != sectionSnapshots_.end() && found->second.isExpanded(item);
    }
    // The marks of the shown parent rows follow the outline (their cells are kept on apply).
    void refreshOutlineMarks(const SectionIdentifier& section) {
        auto view = collectionView_.lock();
        auto found = sectionSnapshots_.find(section);
        if (!view || found == sectionSnapshots_.end())
            return;
        for (const auto& item : found->second.visibleItems())
            if (auto path = indexPath(item))
                if (auto list = std::dynamic_pointer_cast<UICollectionViewListCell>(view->cellForItem(*path)))
                    list->setOutlineExpanded(found->second.isExpanded(item));
    }
    // A flat apply that changes an outlined section's items makes that section flat again.
    void dropStaleOutlines() {
        for (auto it = sectionSnapshots_.begin(); it != sectionSnapshots_.end();) {
            const bool kept = snapshot_.indexOfSection(it->first) &&
                              snapshot_.itemIdentifiers(it->first) == it->second.visibleItems();
            it = kept ? std::next(it) : sectionSnapshots_.erase(it);
        }
    }
    std::vector<Foundation::IndexPath> pathsOf(const std::vector<ItemIdentifier>& items) const {
        std::vector<Foundation::IndexPath> paths;
        for (const auto& item : items)
            if (auto path = indexPath(item))
                paths.push_back(*path);
        return paths;
    }
    std::weak_ptr<UICollectionView> collectionView_;
    CellProvider cellProvider_;
    SupplementaryViewProvider supplementaryProvider_;
    Snapshot snapshot_;
    std::unordered_map<SectionIdentifier, SectionSnapshot> sectionSnapshots_;
    SectionSnapshotHandlers handlers_;
    SnapshotDifference lastDifference_;
};

} // namespace UIKit
