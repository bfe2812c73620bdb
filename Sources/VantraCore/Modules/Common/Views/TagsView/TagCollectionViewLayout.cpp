/*
 * Takes the flow layout's attributes for a rectangle, groups them into lines, lets each
 * CollectionViewRow place its own line and returns them all as one list.
 */
#include "VantraCore/Modules/Common/Views/TagsView/TagCollectionViewLayout.h"

#include "UIKit/UICollectionView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/Views/TagsView/CollectionViewRow.h"

namespace VantraCore {

std::vector<std::shared_ptr<UIKit::UICollectionViewLayoutAttributes>>
TagCollectionViewLayout::layoutAttributesForElements(const UIKit::CGRect& rect) const {
    auto elements = UICollectionViewFlowLayout::layoutAttributesForElements(rect);
    if (elements.empty())
        return elements;
    // A line is a run of elements sharing one mid Y: the flow layout centres a line's elements.
    std::vector<CollectionViewRow> rows;
    // Flow layout frames start at 0, so -1 matches no line: the first element opens a row before
    // rows.back() is used.
    UIKit::CGFloat currentRowY = -1;
    for (auto& attribute : elements) {
        // Compares with the previous element only, so a line's elements must be adjacent. Mid Ys
        // of 20, 20 and 60 give a row of two and a row of one.
        if (attribute->frame.midY() != currentRowY) {
            currentRowY = attribute->frame.midY();
            rows.emplace_back(Spacing::Vertical::small);
        }
        rows.back().add(attribute);
    }
    auto view = collectionView();
    const UIKit::CGFloat width = view ? view->frame().width() : 0;
    std::vector<std::shared_ptr<UIKit::UICollectionViewLayoutAttributes>> result;
    result.reserve(elements.size());
    for (auto& row : rows) {
        row.centerLayout(width);
        result.insert(result.end(), row.attributes.begin(), row.attributes.end());
    }
    return result;
}

} // namespace VantraCore
