/*
 * Builds a row whose check mark is shown or hidden rather than swapped for another image. build()
 * nests the mark in its own small stack beside the title and must run before configureView(),
 * which uses these views unchecked. configureView() sets text, colour, visibility and
 * accessibility data for both states, so a reused row does not keep an earlier selection.
 */
#include "VantraCore/Modules/Common/Views/VTTitleSelectionView.h"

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

void VTTitleSelectionView::build() {
    UIView::build();
    stackView_ =
        IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::fill, Spacing::Horizontal::mediumSmall);
    titleLabel_ = IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt,
                                           VantraColor::greyDark(), NSLineBreakMode::byWordWrapping, 0);
    // The outer stack stretches its children to the row's height. This inner stack centres the
    // mark instead, so its fixed square size holds beside a title of several lines.
    rightStackView_ =
        IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::center, Spacing::Horizontal::none);

    rightStackView_->addArrangedSubview(checkBoxImage());
    stackView_->addArrangedSubview(titleLabel_);
    stackView_->addArrangedSubview(rightStackView_);
    addSubview(stackView_);
    constexpr CGFloat sideInset = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    PlinthUI::constrainEdges(stackView_, NSDirectionalRectEdge::all(), nullptr, NSLayoutRelation::equal,
                             {Spacing::Vertical::none, sideInset, Spacing::Vertical::none, sideInset});
    PlinthUI::constrain(checkBoxImage(), DimensionAnchor::widthAnchor, Spacing::Horizontal::large);
    PlinthUI::constrain(checkBoxImage(), DimensionAnchor::heightAnchor, Spacing::Horizontal::large);
}

void VTTitleSelectionView::layoutSubviews() {
    UIView::layoutSubviews();
    // The radius is a fixed spacing value, not taken from the bounds, so it must change together
    // with the width and height set in build() for the mark to stay round.
    checkBoxImage()->layer()->setCornerRadius(Spacing::Horizontal::mediumSmall);
    checkBoxImage()->layer()->setMasksToBounds(true);
}

const std::shared_ptr<UIImageView>& VTTitleSelectionView::checkBoxImage() {
    // The tinted image is set once here; later calls only change whether it is visible.
    if (!checkBoxImage_)
        checkBoxImage_ = IOComponent::createImageView(
            image(CommonAppImages::checked)->withTintColor(VantraColor::primary()),
            UIViewContentMode::scaleAspectFit, 0, true);
    return checkBoxImage_;
}

void VTTitleSelectionView::configureView(const std::string& title, bool isSelected) {
    titleLabel_->setText(title);
    titleLabel_->setTextColor(isSelected ? VantraColor::dark() : VantraColor::greyDark());
    titleLabel_->setHidden(title.empty());
    checkBoxImage()->setHidden(!isSelected);
    // The wrapper is hidden along with the mark, because a stack gives no room to a hidden child
    // and the title can then use the full width.
    rightStackView_->setHidden(!isSelected);
    const auto shownTitle = titleLabel_->text();
    setupSelectionRowForVoiceOver(*stackView_, shownTitle, isSelected);
    setupSelectionRowIdentifiers(*titleLabel_, *checkBoxImage(), *stackView_, shownTitle);
}

} // namespace VantraCore
