#include "UIKit/UICollectionViewLayout.h"

#include "UIKit/UICollectionView.h"

#include <cmath>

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
    needsPrepare_ = true;
    if (auto view = collectionView())
        view->setNeedsLayout();
}

bool UICollectionViewLayout::shouldInvalidateLayout(const CGRect& newBounds) const {
    auto view = collectionView();
    return view && view->bounds().size != newBounds.size;
}

void UICollectionViewLayout::prepareIfNeeded() {
    if (!needsPrepare_)
        return;
    needsPrepare_ = false;
    prepare();
}

std::string UICollectionViewLayout::keyFor(UICollectionElementCategory category, const std::string& kind,
                                           const Foundation::IndexPath& indexPath) {
    return std::to_string(static_cast<int>(category)) + kind + ":" + std::to_string(indexPath.section()) +
           ":" + std::to_string(indexPath.item());
}

bool UICollectionViewLayout::recordPreferredSize(const UICollectionViewLayoutAttributes& attributes,
                                                 CGSize size) {
    const CGSize used = attributes.frame.size;
    if (!attributes.estimatedWidth)
        size.width = used.width;
    if (!attributes.estimatedHeight)
        size.height = used.height;
    // Compared with the last measurement when there is one: a layout may stretch a measured view
    // (items of one row share its height), which must not count as a change every time.
    const std::string key = keyFor(attributes.representedElementCategory, attributes.representedElementKind,
                                   attributes.indexPath);
    remembered_.erase(key);
    auto [slot, inserted] = measured_.try_emplace(key, size);
    const CGSize before = inserted ? used : slot->second;
    slot->second = size;
    const bool changed =
        std::abs(size.width - before.width) > 0.25 || std::abs(size.height - before.height) > 0.25;
    if (changed)
        invalidateLayout();
    return changed;
}

const CGSize* UICollectionViewLayout::measuredSize(UICollectionElementCategory category,
                                                   const std::string& kind,
                                                   const Foundation::IndexPath& indexPath) const {
    auto found = measured_.find(keyFor(category, kind, indexPath));
    return found == measured_.end() ? nullptr : &found->second;
}

bool UICollectionViewLayout::needsMeasuring(UICollectionElementCategory category, const std::string& kind,
                                            const Foundation::IndexPath& indexPath) const {
    const std::string key = keyFor(category, kind, indexPath);
    return !measured_.count(key) || remembered_.count(key);
}

void UICollectionViewLayout::rememberMeasuredSizes() {
    for (const auto& [key, size] : measured_)
        remembered_.insert(key);
}

void UICollectionViewLayout::attach(const std::shared_ptr<UICollectionView>& collectionView) {
    collectionView_ = collectionView;
    forgetMeasuredSizes();
    needsPrepare_ = true;
}

} // namespace UIKit
