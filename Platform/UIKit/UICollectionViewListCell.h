#pragma once
// A cell of an outline list: a collection view cell with accessories at its trailing edge. The
// outline disclosure mark points to the trailing side while its row is collapsed and down while
// expanded; the content view ends where the shown accessories begin.

#include "UIKit/UICellAccessory.h"
#include "UIKit/UICollectionViewCell.h"

#include <vector>

namespace UIKit {

class UICollectionViewListCell : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;

    const std::vector<UICellAccessory>& accessories() const { return accessories_; }
    void setAccessories(std::vector<UICellAccessory> accessories);
    // The shown outline disclosure, if any.
    const UICellAccessory* outlineDisclosure() const;
    // Where the outline disclosure mark is, in the cell's coordinates (empty when none is shown).
    CGRect outlineDisclosureFrame() const;

    // Set by the data source from its section snapshot.
    bool isOutlineExpanded() const { return outlineExpanded_; }
    void setOutlineExpanded(bool expanded);

    void layoutSubviews() override;

    // The width an accessory takes when its options reserve none.
    static constexpr CGFloat defaultAccessoryWidth = 36;

private:
    // What the shown accessory takes from the trailing edge (0 without one).
    CGFloat accessoryWidth() const;
    void updateAccessoryView();

    std::vector<UICellAccessory> accessories_;
    std::shared_ptr<UIView> mark_;
    bool outlineExpanded_ = false;
};

} // namespace UIKit
