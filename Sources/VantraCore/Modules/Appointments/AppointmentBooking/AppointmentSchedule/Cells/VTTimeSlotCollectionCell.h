#pragma once
// One time chip of a day row: the start time in a light rounded box, read by VoiceOver as a
// button.

#include "UIKit/UICollectionViewCell.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace VantraCore {

struct SlotTime;

class VTTimeSlotCollectionCell final : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;

    const std::string& index() const { return index_; }
    // The chip's position in its row; suffixes its identifiers.
    void setIndex(std::string index);
    void config(const SlotTime& slot);

    const std::shared_ptr<UIKit::UIView>& view() const { return view_; }

private:
    void setupAutomationIdentifiers();

    std::shared_ptr<UIKit::UIView> view_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::string index_;
};

} // namespace VantraCore
