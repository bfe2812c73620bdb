#pragma once
// The practitioner's free-text paragraph in the about section.

#include "UIKit/UICollectionViewCell.h"

#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace VantraCore {

struct VTPractitionerDetailSectionItem;

class VTPractitionerAboutCollectionViewCell final : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;

    // Shows the item's description (not its title), in the item's alignment or left-aligned.
    void configData(const VTPractitionerDetailSectionItem& data);
    void setupAutomationIdentifiers(const std::string& suffix);

private:
    void buildHeirarchy();
    void buildConstraints();

    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
};

} // namespace VantraCore
