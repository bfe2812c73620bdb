#pragma once
// One chip of a TimeSlotView: the slot's text centred on a rounded background, in the selected
// look (primary background, white text) or the unselected one (grey background, primary text).

#include "UIKit/UICollectionViewCell.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}

namespace VantraCore {

class TimeSlotDataSource;

class TimeslotCollectionCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;

    virtual const std::shared_ptr<UIKit::UIView>& tagView();
    virtual const std::shared_ptr<Typorum::TypographyLabel>& tagNameLabel();
    // With no slot the chip shows no text.
    virtual void updateDataSource(const std::shared_ptr<TimeSlotDataSource>& timeSlot);
    virtual void updateViewStatus(bool status);

private:
    void buildUI();
    void buildTagViewConstraint();
    void buildTagLabelConstraint();

    std::shared_ptr<UIKit::UIView> tagView_;
    std::shared_ptr<Typorum::TypographyLabel> tagNameLabel_;
};

} // namespace VantraCore
