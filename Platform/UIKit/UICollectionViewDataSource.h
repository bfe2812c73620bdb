#pragma once
// What a collection view shows: section and item counts, the cell of each item (dequeued from
// the collection view) and supplementary views such as headers.

#include "Foundation/IndexPath.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UIKit {

class UICollectionReusableView;
class UICollectionView;
class UICollectionViewCell;

class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;
    virtual std::int64_t numberOfSections(UICollectionView&) { return 1; }
    virtual std::int64_t numberOfItemsInSection(UICollectionView&, std::int64_t section) = 0;
    virtual std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView&,
                                                                const Foundation::IndexPath& indexPath) = 0;
    // nullptr: nothing shows for that element.
    virtual std::shared_ptr<UICollectionReusableView>
    viewForSupplementaryElementOfKind(UICollectionView&, const std::string& /*kind*/,
                                      const Foundation::IndexPath&) {
        return nullptr;
    }
    // A tap on an outline parent's row: expands or collapses it and returns true (the tap is then
    // no selection); false when the item is no parent this source can toggle.
    virtual bool toggleOutlineItem(UICollectionView&, const Foundation::IndexPath&) { return false; }
};

} // namespace UIKit
