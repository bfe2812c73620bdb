#pragma once
// The header row of a practitioner screen section: a thin line, the section's title and, for
// the about section, an arrow that turns as the section collapses and expands. The about row
// carries the outline disclosure (with an invisible mark), so a tap anywhere on it folds the
// section's rows; the arrow is the visible sign.

#include "UIKit/UICollectionViewListCell.h"

#include <optional>
#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace UIKit {
class UIImageView;
}

namespace VantraCore {

struct VTPractitionerDetailSection;

class VTTitleCollectionViewCell final : public UIKit::UICollectionViewListCell {
public:
    using UICollectionViewListCell::UICollectionViewListCell;
    void build() override;

    void configure(const VTPractitionerDetailSection& headerItem);
    // Down (as drawn) when expanded, turned by half a circle when collapsed; at once.
    void updateArrowImage(bool isExpanded);
    void setupAutomationIdentifiers(const std::string& suffix);

private:
    void buildConstraints();
    void buildTopDividerConstraints();
    void buildTitleLabelConstraints();
    void buildArrowImageViewConstraints();

    std::shared_ptr<UIKit::UIView> topDividerView_;
    std::shared_ptr<UIKit::UIImageView> arrowImageView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
};

} // namespace VantraCore
