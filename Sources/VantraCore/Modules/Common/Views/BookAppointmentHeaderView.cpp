/*
 * Stacks two labels whose outer insets are fixed when the view is built, while the gap between
 * them follows the caption. The constructors only record the padding choice; build() makes the
 * labels and constraints, so it has to run before either setter. The setters store the text and
 * pass it to the label, and the caption setter also adjusts the kept gap constraint.
 */
#include "VantraCore/Modules/Common/Views/BookAppointmentHeaderView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/NSLayoutConstraint.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"

namespace VantraCore {

BookAppointmentHeaderView::BookAppointmentHeaderView(bool needsPadding)
    : UIKit::UIView(UIKit::CGRect{}), needsPadding_(needsPadding) {}

// Leaves the padding flag at its member default, true, so a header made from a frame gets the
// outer insets.
BookAppointmentHeaderView::BookAppointmentHeaderView(UIKit::CGRect frame) : UIKit::UIView(frame) {}

void BookAppointmentHeaderView::build() {
    UIKit::UIView::build();
    titleLabel_ = IOComponent::createLabel(VantraTypography::header2(), std::nullopt, VantraColor::dark());
    titleLabel_->setNumberOfLines(0);
    descriptionLabel_ =
        IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::greyDark());
    descriptionLabel_->setNumberOfLines(0);
    buildUI();
}

void BookAppointmentHeaderView::buildUI() {
    addSubview(titleLabel_);
    addSubview(descriptionLabel_);
    buildTitleConstraints();
    buildDescriptionConstraints();
}

// The bottom edge is left free, because the description's top constraint joins the two labels. The
// zero in the third place of the insets therefore has no edge to act on.
void BookAppointmentHeaderView::buildTitleConstraints() {
    const UIKit::NSDirectionalEdgeInsets insets =
        needsPadding_
            ? UIKit::NSDirectionalEdgeInsets{Spacing::Vertical::extraLarge, Spacing::Horizontal::large, 0,
                                             Spacing::Horizontal::large}
            : UIKit::NSDirectionalEdgeInsets{};
    PlinthUI::constrainEdges(titleLabel_, PlinthUI::EdgeSets::notBottom(), nullptr,
                             UIKit::NSLayoutRelation::equal, insets);
}

// Pins the sides and bottom, then hangs the top from the title's bottom. With the title's own top
// pinned, this closes the vertical chain and lets the text give the header its height. The top
// constraint is kept because its constant changes later; it starts at no gap, matching a caption
// that is still empty.
void BookAppointmentHeaderView::buildDescriptionConstraints() {
    const UIKit::NSDirectionalEdgeInsets insets =
        needsPadding_ ? UIKit::NSDirectionalEdgeInsets{0, Spacing::Horizontal::large,
                                                       Spacing::Vertical::large, Spacing::Horizontal::large}
                      : UIKit::NSDirectionalEdgeInsets{};
    PlinthUI::constrainEdges(descriptionLabel_, PlinthUI::EdgeSets::notTop(), nullptr,
                             UIKit::NSLayoutRelation::equal, insets);
    descriptionLabelTopConstraint_ =
        PlinthUI::constrain(descriptionLabel_, PlinthUI::YAxisAnchor::topAnchor, titleLabel_->bottomAnchor(),
                            UIKit::NSLayoutRelation::equal, Spacing::Vertical::none);
}

void BookAppointmentHeaderView::setTitle(std::string title) {
    title_ = std::move(title);
    titleLabel_->setText(title_);
}

// The gap is worked out again on each call: "Choose a time" sets it to 12, and a later empty
// string brings it back to 0, so reusing the header leaves no stray space.
void BookAppointmentHeaderView::setCaption(std::string caption) {
    caption_ = std::move(caption);
    descriptionLabel_->setText(caption_);
    if (descriptionLabelTopConstraint_)
        descriptionLabelTopConstraint_->setConstant(caption_.empty() ? Spacing::Vertical::none
                                                                     : Spacing::Vertical::mediumSmall);
}

} // namespace VantraCore
