#pragma once
// One line of collection-view elements during a layout pass: the elements in the order they were
// added, placed one after another with a fixed gap.

#include "UIKit/UICollectionViewLayoutAttributes.h"

#include <memory>
#include <vector>

namespace VantraCore {

class CollectionViewRow {
public:
    explicit CollectionViewRow(UIKit::CGFloat spacing) : spacing_(spacing) {}
    virtual ~CollectionViewRow() = default;

    std::vector<std::shared_ptr<UIKit::UICollectionViewLayoutAttributes>> attributes;

    virtual UIKit::CGFloat spacing() const { return spacing_; }
    // The elements' widths plus the gaps between them.
    virtual UIKit::CGFloat rowWidth() const;
    virtual void add(std::shared_ptr<UIKit::UICollectionViewLayoutAttributes> attribute);
    // Places the elements from x = 0, `spacing` apart, keeping each one's y and size. Every line
    // starts at the left edge, so the width is not read.
    virtual void centerLayout(UIKit::CGFloat collectionViewWidth);

private:
    UIKit::CGFloat spacing_;
};

} // namespace VantraCore
