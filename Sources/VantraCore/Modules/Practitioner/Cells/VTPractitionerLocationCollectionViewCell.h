#pragma once
// One care location of the practitioner: its picture, name and address, and a divider line
// under them. VoiceOver reads the row as one button. The picture's size and corner radius come
// from the cell's width when it is made.

#include "UIKit/UICollectionViewCell.h"

#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace UIKit {
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

struct VTPractitionerDetailSectionItem;

class VTPractitionerLocationCollectionViewCell final : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;

    void configData(const VTPractitionerDetailSectionItem& data);
    void setupForVoiceOver(const VTPractitionerDetailSectionItem& data);
    void setupAutomationIdentifiers(const std::string& suffix);

private:
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();

    std::shared_ptr<UIKit::UIImageView> locationImageView_;
    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> locationNameLabel_, locationAddressLabel_;
    std::shared_ptr<UIKit::UIView> bottomDividerView_;
};

} // namespace VantraCore
