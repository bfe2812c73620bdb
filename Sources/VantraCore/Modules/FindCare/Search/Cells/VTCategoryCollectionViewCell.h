#pragma once
// A category chip: one line of text in a capsule, white on the primary colour when selected,
// dark on white otherwise. Every configuration sets all it shows, so reuse leaves nothing over.

#include "UIKit/UICollectionViewCell.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace VantraCore {

class VTCategoryCollectionViewCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;
    void layoutSubviews() override;

    void config(const std::string& with, bool isSelected);
    // "VTCategoryCollectionViewCell-<suffix>" on the cell.
    void setupAutomationIdentifiers(const std::string& suffix);

    const std::shared_ptr<Typorum::TypographyLabel>& titleLabel() const { return titleLabel_; }

private:
    void setupForVoiceOver();

    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
};

} // namespace VantraCore
