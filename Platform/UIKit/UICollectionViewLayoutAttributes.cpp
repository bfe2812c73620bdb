/*
 * Builds layout attributes; those of a supplementary view start as a cell's and then get their own
 * category and kind, so both share one set of defaults.
 */
#include "UIKit/UICollectionViewLayoutAttributes.h"

namespace UIKit {

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionViewLayoutAttributes::forCell(Foundation::IndexPath indexPath) {
    auto attributes = std::make_shared<UICollectionViewLayoutAttributes>();
    attributes->indexPath = indexPath;
    return attributes;
}

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionViewLayoutAttributes::forSupplementaryView(std::string kind, Foundation::IndexPath indexPath) {
    auto attributes = forCell(indexPath);
    attributes->representedElementCategory = UICollectionElementCategory::supplementaryView;
    attributes->representedElementKind = std::move(kind);
    return attributes;
}

// The copy constructor carries over each field, so changing the copy's frame leaves the source
// untouched.
std::shared_ptr<UICollectionViewLayoutAttributes> UICollectionViewLayoutAttributes::copy() const {
    return std::make_shared<UICollectionViewLayoutAttributes>(*this);
}

} // namespace UIKit
