#include "VantraCore/Modules/Common/Views/Cards/SmallCardView.h"

#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewDataSource.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

namespace VantraCore {

namespace {
enum class AutomationControl { imageView, nameLabel, addressLabel };
constexpr UIKit::CGFloat clinicImageViewHeight = 112;
constexpr UIKit::CGFloat clinicImageViewWidth = 270;
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::imageView, "imageView"},
        {AutomationControl::nameLabel, "nameLabel"},
        {AutomationControl::addressLabel, "addressLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void SmallCardView::build() {
    UIView::build();
    imageView_ =
        IOComponent::createImageView(image(CommonAppImages::imagePlaceholder),
                                     UIKit::UIViewContentMode::scaleAspectFill, Spacing::Horizontal::medium);
    imageView_->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    imageView_->layer()->setMaskedCorners(UIKit::CACornerMask::layerMinXMinYCorner |
                                          UIKit::CACornerMask::layerMaxXMinYCorner);
    stackView_ = IOComponent::createStackView(
        UIKit::NSLayoutConstraintAxis::vertical, UIKit::UIStackView::Distribution::fill,
        UIKit::UIStackView::Alignment::fill, Spacing::Vertical::extraExtraSmall);
    nameLabel_ = IOComponent::createLabel(VantraTypography::header5().fixed(), std::nullopt,
                                          VantraColor::dark(), UIKit::NSLineBreakMode::byWordWrapping, 1);
    addressLabel_ =
        IOComponent::createLabel(VantraTypography::bodyText().fixed(), std::nullopt, VantraColor::greyDark(),
                                 UIKit::NSLineBreakMode::byWordWrapping, 2);
    buildViewHierarchy();
    buildConstraints();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void SmallCardView::buildViewHierarchy() {
    addSubview(imageView_);
    stackView_->addArrangedSubview(nameLabel_);
    stackView_->addArrangedSubview(addressLabel_);
    addSubview(stackView_);
}

void SmallCardView::buildConstraints() {
    using PlinthUI::DimensionAnchor;
    PlinthUI::constrainEdges(imageView_, PlinthUI::EdgeSets::notBottom());
    PlinthUI::constrain(imageView_, DimensionAnchor::heightAnchor, clinicImageViewHeight);
    PlinthUI::constrain(imageView_, DimensionAnchor::widthAnchor, clinicImageViewWidth);
    PlinthUI::constrainBelow(stackView_, imageView_, UIKit::NSLayoutRelation::equal,
                             Spacing::Vertical::medium);
    PlinthUI::constrainEdges(stackView_, PlinthUI::EdgeSets::notTop(), nullptr,
                             UIKit::NSLayoutRelation::equal,
                             {Spacing::Vertical::none, Spacing::Horizontal::medium, Spacing::Vertical::medium,
                              Spacing::Horizontal::medium});
}

void SmallCardView::setupAutomationIdentifiers() {
    const std::string suffix = std::to_string(index_);
    imageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::imageView, suffix));
    nameLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::nameLabel, suffix));
    addressLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::addressLabel, suffix));
}

void SmallCardView::setupForVoiceover() {
    CardStrip::setupCardForVoiceover(*this, *imageView_, *nameLabel_,
                                     {imageView_, nameLabel_, addressLabel_});
}

void SmallCardView::setIndex(std::int64_t index) {
    index_ = index;
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void SmallCardView::configureView(const SmallCardCollectionViewDataSource& dataSource) {
    setImage(*imageView_, dataSource.cardImageURLString(), image(CommonAppImages::imagePlaceholder));
    nameLabel_->setText(dataSource.cardTitle());
    addressLabel_->setText(dataSource.cardSubTitle());
}

} // namespace VantraCore
