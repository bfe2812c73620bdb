/*
 * Measures and positions one line of layout attributes, changing their frames in place.
 */
#include "VantraCore/Modules/Common/Views/TagsView/CollectionViewRow.h"

namespace VantraCore {

UIKit::CGFloat CollectionViewRow::rowWidth() const {
    UIKit::CGFloat width = 0;
    for (const auto& attribute : attributes)
        width += attribute->frame.width();
    // Widths 40 and 60 with spacing 8 give 108. An empty row is handled apart, since size() - 1
    // would wrap around.
    return attributes.empty() ? 0 : width + spacing_ * UIKit::CGFloat(attributes.size() - 1);
}

void CollectionViewRow::add(std::shared_ptr<UIKit::UICollectionViewLayoutAttributes> attribute) {
    attributes.push_back(std::move(attribute));
}

void CollectionViewRow::centerLayout(UIKit::CGFloat /*collectionViewWidth*/) {
    UIKit::CGFloat x = 0;
    for (const auto& attribute : attributes) {
        attribute->frame = {x, attribute->frame.minY(), attribute->frame.width(), attribute->frame.height()};
        // With the same sizes, the elements land at x = 0 and 48.
        x += attribute->frame.width() + spacing_;
    }
}

} // namespace VantraCore
