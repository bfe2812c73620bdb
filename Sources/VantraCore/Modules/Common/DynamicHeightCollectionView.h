#pragma once
// A collection view that reports the size of its content as its intrinsic size, so that it
// grows with its items inside an Auto Layout parent (the slot schedule's day rows): after each
// layout pass that leaves its bounds unlike its content, it asks the parent's layout again,
// once for each pair of sizes: a parent that holds the height (a row not yet measured) gets no
// repeated request, which would keep the layout pass going without changing anything.

#include "UIKit/UICollectionView.h"

#include <optional>
#include <utility>

namespace VantraCore {

class DynamicHeightCollectionView : public UIKit::UICollectionView {
public:
    // Create with UIKit::make<DynamicHeightCollectionView>(frame, layout).
    using UICollectionView::UICollectionView;

    void layoutSubviews() override;
    // The content size the layout reports now.
    UIKit::CGSize intrinsicContentSize() const override;
    // Self-sizing parents (table rows) measure the content at the width they offer.
    bool intrinsicHeightDependsOnWidth() const override { return true; }
    UIKit::CGFloat intrinsicContentHeight(UIKit::CGFloat forWidth) const override;

private:
    // The bounds and content sizes of the last request, until they agree again.
    std::optional<std::pair<UIKit::CGSize, UIKit::CGSize>> asked_;
};

} // namespace VantraCore
