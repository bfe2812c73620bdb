/*
 * Keeps the state that layouts share: whether prepare() is due, and the sizes measured for
 * self-sizing views. A measurement enters through recordPreferredSize(), which invalidates the
 * layout if the size changed; the next prepareIfNeeded() runs prepare(), where a subclass can read
 * it back with measuredSize(). The default queries describe an empty layout.
 */
#include "UIKit/UICollectionViewLayout.h"

#include "UIKit/UICollectionView.h"

#include <cmath>
#include <optional>

namespace UIKit {

std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>>
UICollectionViewLayout::layoutAttributesForElements(const CGRect&) const {
    return {};
}

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionViewLayout::layoutAttributesForItem(const Foundation::IndexPath&) const {
    return nullptr;
}

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionViewLayout::layoutAttributesForSupplementaryView(const std::string&,
                                                             const Foundation::IndexPath&) const {
    return nullptr;
}

void UICollectionViewLayout::invalidateLayout() {
    // Set even without a view, so the request is not lost.
    needsPrepare_ = true;
    if (auto view = collectionView())
        view->setNeedsLayout();
}

bool UICollectionViewLayout::shouldInvalidateLayout(const CGRect& newBounds) const {
    auto view = collectionView();
    // Only a new size counts; scrolling moves the bounds' origin and keeps the prepared frames.
    return view && view->bounds().size != newBounds.size;
}

void UICollectionViewLayout::prepareIfNeeded() {
    if (!needsPrepare_)
        return;
    // Cleared before prepare(), so an invalidation made during it stays pending for the next call.
    needsPrepare_ = false;
    prepare();
}

bool UICollectionViewLayout::recordPreferredSize(const UICollectionViewLayoutAttributes& attributes,
                                                 CGSize size) {
    const CGSize used = attributes.frame.size;
    // An axis that was not estimated keeps the size the layout gave it, whatever the view prefers.
    if (!attributes.estimatedWidth)
        size.width = used.width;
    if (!attributes.estimatedHeight)
        size.height = used.height;
    // Compared with the last measurement when there is one: a layout may stretch a measured view
    // (items of one row share its height), which must not count as a change every time.
    auto [slot, inserted] = measured_.try_emplace(
        {attributes.representedElementCategory, attributes.representedElementKind, attributes.indexPath},
        Measured{size});
    // With an estimate of 50, a first measurement of 80 is a change. If the layout then stretches
    // the view to 100, measuring 80 again is compared with 80 and reports nothing.
    const CGSize before = inserted ? used : slot->second.size;
    slot->second = {size};
    const bool changed =
        std::abs(size.width - before.width) > 0.25 || std::abs(size.height - before.height) > 0.25;
    if (changed)
        invalidateLayout();
    return changed;
}

// The pointer leads into measured_, so it must not be kept across moveMeasuredSizes() or attach().
const CGSize* UICollectionViewLayout::measuredSize(UICollectionElementCategory category,
                                                   const std::string& kind,
                                                   const Foundation::IndexPath& indexPath) const {
    auto found = measured_.find({category, kind, indexPath});
    return found == measured_.end() ? nullptr : &found->second.size;
}

bool UICollectionViewLayout::needsMeasuring(UICollectionElementCategory category, const std::string& kind,
                                            const Foundation::IndexPath& indexPath) const {
    auto found = measured_.find({category, kind, indexPath});
    return found == measured_.end() || found->second.remembered;
}

// The sizes stay usable for layout, but needsMeasuring() now asks for each of them to be measured
// again.
void UICollectionViewLayout::rememberMeasuredSizes() {
    for (auto& [key, measured] : measured_)
        measured.remembered = true;
}

void UICollectionViewLayout::moveMeasuredSizes(
    const std::map<Foundation::IndexPath, Foundation::IndexPath>& items,
    const std::map<std::int64_t, std::int64_t>& sections) {
    // Built apart from measured_ so that swapped items, 0 to 1 and 1 to 0, do not overwrite each
    // other.
    std::map<ElementKey, Measured> moved;
    for (const auto& [key, measured] : measured_) {
        std::optional<Foundation::IndexPath> to;
        if (key.category == UICollectionElementCategory::cell) {
            if (auto found = items.find(key.indexPath); found != items.end())
                to = found->second;
        } else if (auto found = sections.find(key.indexPath.section()); found != sections.end()) {
            to = Foundation::IndexPath(key.indexPath.item(), found->second);
        }
        // Entries without a destination are dropped; the others are marked remembered, so they are
        // measured again at their new path.
        if (to)
            moved.insert_or_assign({key.category, key.kind, *to}, Measured{measured.size, true});
    }
    measured_ = std::move(moved);
}

void UICollectionViewLayout::attach(const std::shared_ptr<UICollectionView>& collectionView) {
    collectionView_ = collectionView;
    // Sizes are keyed by index path, which means nothing in another collection view.
    measured_.clear();
    needsPrepare_ = true;
}

} // namespace UIKit
