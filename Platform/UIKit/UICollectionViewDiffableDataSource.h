#pragma once
// A collection view data source driven by snapshots: apply() diffs the new snapshot against the
// shown one, keeps the cells of surviving items (moved where needed), asks the cell provider
// only for new, reloaded or reconfigured items, and changes index paths at once (also when
// animated). Main thread only.

#include "Foundation/Thread.h"
#include "UIKit/NSDiffableDataSourceSnapshot.h"
#include "UIKit/SnapshotDifference.h"
#include "UIKit/UICollectionView.h"

#include <functional>

namespace UIKit {

template <class SectionIdentifier, class ItemIdentifier>
class UICollectionViewDiffableDataSource : public UICollectionViewDataSource {
public:
    using Snapshot = NSDiffableDataSourceSnapshot<SectionIdentifier, ItemIdentifier>;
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
            view->applyItemMoves(difference.survivors);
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
        return cellProvider_(view, path, *item);
    }
    std::shared_ptr<UICollectionReusableView>
    viewForSupplementaryElementOfKind(UICollectionView& view, const std::string& kind,
                                      const Foundation::IndexPath& path) override {
        return supplementaryProvider_ ? supplementaryProvider_(view, kind, path) : nullptr;
    }

private:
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
    SnapshotDifference lastDifference_;
};

} // namespace UIKit
