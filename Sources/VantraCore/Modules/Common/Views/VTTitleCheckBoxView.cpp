/*
 * Builds a row with a wrapping title and a check box image of fixed width, then redraws it for a
 * title and a state. build() must run before configureView(), which uses the label and stack made
 * there without a null check. configureView() sets text, image and accessibility data in one go,
 * so a reused row shows its new state throughout.
 */
#include "VantraCore/Modules/Common/Views/VTTitleCheckBoxView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/SelectionRowAccessibility.h"

namespace VantraCore {

using namespace UIKit;
using PlinthUI::DimensionAnchor;

void VTTitleCheckBoxView::build() {
    UIView::build();
    stackView_ =
        IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::fill, Spacing::Horizontal::mediumSmall);
    titleLabel_ = UIKit::make<Typorum::TypographyLabel>(VantraTypography::bodyText());
    titleLabel_->setTextColor(VantraColor::greyDark());
    // Zero lifts the line limit, so a long title wraps instead of being cut off.
    titleLabel_->setNumberOfLines(0);

    stackView_->addArrangedSubview(titleLabel_);
    stackView_->addArrangedSubview(checkBoxImage());
    addSubview(stackView_);
    constexpr CGFloat sideInset = Spacing::Horizontal::large - Spacing::Horizontal::extraSmall;
    PlinthUI::constrainEdges(stackView_, NSDirectionalRectEdge::all(), nullptr, NSLayoutRelation::equal,
                             {0, sideInset, 0, sideInset});
    // Only the width is fixed. The stack's fill alignment stretches the image view to the row's
    // height, and aspect fit keeps the box in proportion.
    PlinthUI::constrain(checkBoxImage(), DimensionAnchor::widthAnchor, Spacing::Horizontal::large);
}

const std::shared_ptr<UIImageView>& VTTitleCheckBoxView::checkBoxImage() {
    // Made on first use, so build() and configureView() work on one and the same image view.
    if (!checkBoxImage_)
        checkBoxImage_ = IOComponent::createImageView(image(CommonAppImages::unchecked),
                                                      UIViewContentMode::scaleAspectFit, 0, true);
    return checkBoxImage_;
}

void VTTitleCheckBoxView::configureView(const std::string& title, bool isSelected) {
    titleLabel_->setText(title);
    checkBoxImage()->setImage(
        isSelected ? image(CommonAppImages::checked)->withTintColor(VantraColor::primary())
                   : image(CommonAppImages::unchecked)->withTintColor(VantraColor::greyDark()));
    // Read back from the label, so the accessibility data follows the text the label holds.
    const auto shownTitle = titleLabel_->text();
    setupSelectionRowForVoiceOver(*stackView_, shownTitle, isSelected);
    setupSelectionRowIdentifiers(*titleLabel_, *checkBoxImage(), *stackView_, shownTitle);
}

} // namespace VantraCore
