/*
 * Builds a tag chip from a rounded background, a one-line title and a close mark, and puts text
 * into it. build() makes the mark, then buildUI() nests the views and ties them together with
 * constraints; the title and the background come from accessors that create them on first use.
 * Horizontally the constraints form an unbroken chain from edge to edge, so the title's width
 * decides the chip's width. Data enters through setText(), and a reused cell needs just that call
 * to show another tag.
 */
#include "VantraCore/Modules/Common/Views/TagsView/TagCollectionViewCell.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"

namespace VantraCore {

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

namespace {
// From the chip's edges to its title and to its close mark.
constexpr CGFloat chipInset = Spacing::Horizontal::small + Spacing::Horizontal::extraExtraSmall;
} // namespace

void TagCollectionViewCell::build() {
    UICollectionViewCell::build();
    // The mark has no accessor that creates it on demand, so it must exist before buildUI() adds
    // and constrains it.
    closeImageView_ = IOComponent::createImageView(image(CommonAppImages::closeTag),
                                                   UIViewContentMode::scaleAspectFit, 0, true);
    buildUI();
}

// Created on the first call, so setText() reaches the same label whether it runs before or after
// build().
const std::shared_ptr<Typorum::TypographyLabel>& TagCollectionViewCell::tagTitleLabel() {
    if (!tagTitleLabel_) {
        tagTitleLabel_ = IOComponent::createLabel(VantraTypography::tag(), std::nullopt,
                                                  VantraColor::primary(), NSLineBreakMode::byWordWrapping, 0);
        tagTitleLabel_->setNumberOfLines(1);
    }
    return tagTitleLabel_;
}

const std::shared_ptr<UIView>& TagCollectionViewCell::tagView() {
    if (!tagView_) {
        tagView_ = IOComponent::createView(VantraColor::greyLight());
        tagView_->layer()->setCornerRadius(Spacing::Vertical::small);
    }
    return tagView_;
}

void TagCollectionViewCell::buildUI() {
    // On the cell itself, not its content view: the chip is the whole cell.
    addSubview(tagView());
    tagView()->addSubview(tagTitleLabel());
    tagView()->addSubview(closeImageView_);
    // The views are nested before this point because a constraint between two views needs them to
    // share an ancestor.
    PlinthUI::constrainEdges(tagView());
    buildCloseConstriants();
    buildTagLabelConstraint();
    setBackgroundColor(UIColor::clear());
}

void TagCollectionViewCell::buildCloseConstriants() {
    PlinthUI::constrain(closeImageView_, DimensionAnchor::heightAnchor, Spacing::Vertical::medium);
    PlinthUI::constrain(closeImageView_, DimensionAnchor::widthAnchor, Spacing::Horizontal::medium);
    // Vertically only the centres are tied, here and for the title, so neither view sets the
    // chip's height.
    PlinthUI::constrain(closeImageView_, YAxisAnchor::centerYAnchor, tagView()->centerYAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::none);
    PlinthUI::constrain(closeImageView_, XAxisAnchor::trailingAnchor, tagView()->trailingAnchor(),
                        NSLayoutRelation::equal, -chipInset);
}

void TagCollectionViewCell::buildTagLabelConstraint() {
    const auto& label = tagTitleLabel();
    PlinthUI::constrain(label, YAxisAnchor::centerYAnchor, tagView()->centerYAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::none);
    PlinthUI::constrain(label, XAxisAnchor::leadingAnchor, tagView()->leadingAnchor(),
                        NSLayoutRelation::equal, chipInset);
    // Closes the horizontal chain: chip width = chipInset + title + Horizontal::small +
    // Horizontal::medium + chipInset.
    PlinthUI::constrain(label, XAxisAnchor::trailingAnchor, closeImageView_->leadingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::small);
}

void TagCollectionViewCell::setText(std::string text) {
    text_ = std::move(text);
    // Reads text_ because the parameter has been moved from. For Yoga the chip shows YOGA, while
    // text() still returns Yoga.
    tagTitleLabel()->setText(Foundation::String::uppercased(text_));
}

} // namespace VantraCore
