/*
 * Builds a bordered, rounded box with a centred label inside and fills both from a slot. build
 * makes the views and must run before setIndex or config, which use them unchecked. The row
 * position reaches the automation identifiers through setIndex, while config writes the visible
 * text and the VoiceOver text, so a reused chip can take another slot.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTTimeSlotCollectionCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/SlotTime.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentConstants.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
enum class AutomationControl { titleView, titleLabel };
constexpr UIKit::CGFloat viewCornerRadius = 8;
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleView, "titleView"},
        {AutomationControl::titleLabel, "titleLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTTimeSlotCollectionCell::build() {
    UICollectionViewCell::build();
    view_ = IOComponent::createView(VantraColor::ultraLightGray());
    view_->layer()->setBorderWidth(1);
    view_->layer()->setBorderColor(VantraColor::greyLight()->cgColor());
    view_->layer()->setCornerRadius(viewCornerRadius);
    view_->setClipsToBounds(true);
    titleLabel_ = IOComponent::createLabel(VantraTypography::buttonText().fixed(), std::nullopt,
                                           VantraColor::primary());
    titleLabel_->setTextAlignment(UIKit::NSTextAlignment::center);
    contentView()->addSubview(view_);
    view_->addSubview(titleLabel_);
    PlinthUI::constrainEdges(view_, UIKit::NSDirectionalRectEdge::all(), contentView());
    // The two gaps are added and used above and below the label, with none at the sides, so the
    // chip's height follows its text: gaps of 8 and 4 would put the label 12 from the top and 12
    // from the bottom.
    const auto ends = Spacing::Vertical::small + Spacing::Vertical::extraExtraSmall;
    PlinthUI::constrainEdges(titleLabel_, UIKit::NSDirectionalRectEdge::all(), view_,
                             UIKit::NSLayoutRelation::equal, {ends, 0, ends, 0});
    // index_ is still empty for a new chip, so these identifiers are provisional until setIndex
    // writes them again.
    setupAutomationIdentifiers();
}

void VTTimeSlotCollectionCell::setIndex(std::string index) {
    index_ = std::move(index);
    setupAutomationIdentifiers();
}

void VTTimeSlotCollectionCell::setupAutomationIdentifiers() {
    view_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleView, index_));
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, index_));
}

void VTTimeSlotCollectionCell::config(const SlotTime& slot) {
    titleLabel_->setText(slot.title);
    // The box is the accessibility element, which hides the label inside it from VoiceOver, so the
    // time is read once and the box has to carry the text itself.
    view_->setIsAccessibilityElement(true);
    view_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    view_->setAccessibilityLabel(slot.title);
    view_->setAccessibilityHint(localized(VTScheduleAppointmentAccessibility::slotTapAH));
}

} // namespace VantraCore
