#include "VantraCore/Modules/Common/Views/Cards/ProfileCardView.h"

#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardDataSource.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

namespace VantraCore {

namespace {
enum class AutomationControl { imageView, nameLabel, specializationLabel };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::imageView, "imageView"},
        {AutomationControl::nameLabel, "nameLabel"},
        {AutomationControl::specializationLabel, "specializationLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void ProfileCardView::build() {
    UIView::build();
    imageView_ =
        IOComponent::createImageView(image(CommonAppImages::imagePlaceholder),
                                     UIKit::UIViewContentMode::scaleAspectFill, Spacing::Horizontal::small);
    imageView_->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    stackView_ = IOComponent::createStackView(
        UIKit::NSLayoutConstraintAxis::vertical, UIKit::UIStackView::Distribution::fill,
        UIKit::UIStackView::Alignment::fill, Spacing::Vertical::extraExtraSmall);
    nameLabel_ = IOComponent::createLabel(VantraTypography::header5().fixed(), std::nullopt,
                                          VantraColor::dark(), UIKit::NSLineBreakMode::byTruncatingTail, 1);
    specializationLabel_ =
        IOComponent::createLabel(VantraTypography::bodyText().fixed(), std::nullopt, VantraColor::greyDark(),
                                 UIKit::NSLineBreakMode::byTruncatingTail, 0);
    buildViewHierarchy();
    buildConstraints();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void ProfileCardView::buildViewHierarchy() {
    addSubview(imageView_);
    stackView_->addArrangedSubview(nameLabel_);
    stackView_->addArrangedSubview(specializationLabel_);
    addSubview(stackView_);
}

void ProfileCardView::buildConstraints() {
    using PlinthUI::DimensionAnchor;
    PlinthUI::constrainEdges(imageView_, PlinthUI::EdgeSets::notBottom());
    PlinthUI::constrain(imageView_, DimensionAnchor::heightAnchor,
                        2 * Spacing::Vertical::extraExtraExtraLarge);
    PlinthUI::constrain(imageView_, DimensionAnchor::widthAnchor,
                        2 * Spacing::Vertical::extraExtraExtraLarge);
    PlinthUI::constrainBelow(stackView_, imageView_, UIKit::NSLayoutRelation::equal,
                             Spacing::Vertical::medium);
    PlinthUI::constrainEdges(stackView_, PlinthUI::EdgeSets::notTop());
}

void ProfileCardView::setupAutomationIdentifiers() {
    const std::string suffix = std::to_string(index_);
    imageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::imageView, suffix));
    nameLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::nameLabel, suffix));
    specializationLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::specializationLabel, suffix));
}

void ProfileCardView::setupForVoiceover() {
    CardStrip::setupCardForVoiceover(*this, *imageView_, *nameLabel_,
                                     {imageView_, nameLabel_, specializationLabel_});
}

void ProfileCardView::setIndex(std::int64_t index) {
    index_ = index;
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void ProfileCardView::configureView(const ProfileCardDataSource& dataSource) {
    setImage(*imageView_, dataSource.imageURLString(), image(CommonAppImages::imagePlaceholder));
    nameLabel_->setText(dataSource.title());
    specializationLabel_->setText(dataSource.subTitle());
}

} // namespace VantraCore
