/*
 * Fills a horizontal stack with one centred label for each string in weekList_, and rebuilds all
 * the labels whenever the list is replaced.
 */
#include "VantraCore/Modules/Common/Views/VTCalendarWeekView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"

namespace VantraCore {

VTCalendarWeekView::VTCalendarWeekView(UIKit::CGRect frame) : UIKit::UIView(frame) {}

void VTCalendarWeekView::build() {
    UIKit::UIView::build();
    stackView_ = IOComponent::createStackView(
        UIKit::NSLayoutConstraintAxis::horizontal, UIKit::UIStackView::Distribution::fillEqually,
        UIKit::UIStackView::Alignment::center, Spacing::Horizontal::extraSmall);
    addSubview(stackView_);
    PlinthUI::constrainEdges(stackView_);
    reloadStackView();
}

// Needs build() to have run, since the stack view that receives the labels is created there.
void VTCalendarWeekView::setWeekList(std::vector<std::string> weekList) {
    weekList_ = std::move(weekList);
    reloadStackView();
}

void VTCalendarWeekView::reloadStackView() {
    for (const auto& view : stackView_->arrangedSubviews()) {
        stackView_->removeArrangedSubview(view);
        // removeArrangedSubview() only ends the stack's layout of the label; without this call the
        // old label would remain a visible subview.
        view->removeFromSuperview();
    }
    for (const auto& day : weekList_) {
        auto label = IOComponent::createLabel(VantraTypography::bodyText().fixed(), std::nullopt,
                                              VantraColor::greyDark());
        label->setText(day);
        label->setTextAlignment(UIKit::NSTextAlignment::center);
        // Keeps VoiceOver off the single letters, which are ambiguous when read alone: T and S
        // each stand for two days.
        label->setIsAccessibilityElement(false);
        stackView_->addArrangedSubview(label);
    }
}

} // namespace VantraCore
