#pragma once
// The top of the practitioner screen: a cover picture across the full width, the practitioner's
// round photo overlapping its lower edge, and under the photo the name, the new-patient status
// and the specialities under their title. The photo's size (a fifth of the width) is fixed from
// the width the header is made at. It handles no touches.

#include "UIKit/UICollectionReusableView.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}

namespace UIKit {
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class VTPractitionerDetailHeaderViewProtocol;

class VTPractitionerHeaderReusableView final : public UIKit::UICollectionReusableView {
public:
    using UICollectionReusableView::UICollectionReusableView;
    void build() override;

    // Nothing: the header keeps what it shows. The texts are shown as given.
    void configData(const std::shared_ptr<VTPractitionerDetailHeaderViewProtocol>& data);

private:
    void buildHeirarchy();
    void buildConstraints();
    void profileImageViewConstraints();
    void backGroundImageViewConstraints();
    void stackViewConstraints();
    void setupAutomationIdentifiers();

    std::shared_ptr<UIKit::UIImageView> profileImageView_, backgroundImageView_;
    std::shared_ptr<UIKit::UIStackView> stackView_, nameStackView_, specialtiesStackView_;
    std::shared_ptr<Typorum::TypographyLabel> practitionerNameLabel_, acceptingNewPatientsLabel_;
    std::shared_ptr<Typorum::TypographyLabel> specialtiesTitleLabel_, specialtiesDescriptionLabel_;
    // The width the header was made at.
    UIKit::CGFloat width_ = 0;
};

} // namespace VantraCore
