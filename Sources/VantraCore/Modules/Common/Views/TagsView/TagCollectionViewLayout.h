#pragma once
// The tag cloud's layout: the flow layout breaks the lines, then the chips of each line are
// packed from the left edge with an 8-point gap.

#include "UIKit/UICollectionViewFlowLayout.h"

namespace VantraCore {

class TagCollectionViewLayout : public UIKit::UICollectionViewFlowLayout {
public:
    // The flow layout's attribute objects, changed in place, line after line.
    std::vector<std::shared_ptr<UIKit::UICollectionViewLayoutAttributes>>
    layoutAttributesForElements(const UIKit::CGRect& rect) const override;
};

} // namespace VantraCore
