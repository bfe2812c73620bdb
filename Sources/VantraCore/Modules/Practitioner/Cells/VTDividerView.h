#pragma once
// A reusable view that holds only a divider line, for lists that separate their sections.

#include "UIKit/UICollectionReusableView.h"

namespace VantraCore {

class VTDividerView final : public UIKit::UICollectionReusableView {
public:
    using UICollectionReusableView::UICollectionReusableView;
    void build() override;

private:
    void setup();

    std::shared_ptr<UIKit::UIView> bottomDividerView_;
};

} // namespace VantraCore
