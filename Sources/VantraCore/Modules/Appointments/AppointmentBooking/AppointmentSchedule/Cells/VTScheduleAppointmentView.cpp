/*
 * Lays out a heading, a label with a switch beside it and a closing line, and keeps the label's
 * spoken text in step with the switch. build creates all of it once; from then on the only
 * activity is the switch's action, which calls setupForVoiceOver after a change. The switch's
 * value is not forwarded, so code that needs it has to read it from the switch itself.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UISwitch.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentConstants.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
enum class AutomationControl { headerLabel, providerTeamLabel, providerTeamSwitch };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::headerLabel, "headerLabel"},
        {AutomationControl::providerTeamLabel, "providerTeamLabel"},
        {AutomationControl::providerTeamSwitch, "providerTeamSwitch"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTScheduleAppointmentView::build() {
    UIView::build();
    headerLabel_ = IOComponent::createLabel(VantraTypography::header2(),
                                            localized(VTScheduleAppointmentConstants::whatTypeOfAppointment));
    label_ = IOComponent::createLabel(VantraTypography::bodyText(),
                                      localized(VTScheduleAppointmentConstants::availabilityOfProvider));
    switch_ = UIKit::make<UIKit::UISwitch>(UIKit::CGRect{});
    // Set in code before the action is attached; UIKit sends no valueChanged for setOn, so the
    // spoken text for this state is produced by the direct call at the end of build.
    switch_->setOn(false);
    switch_->setOnTintColor(VantraColor::accent());
    // Weak, because this view owns the switch and the switch holds the action; a strong capture
    // would close the circle.
    std::weak_ptr<VTScheduleAppointmentView> weakSelf =
        std::static_pointer_cast<VTScheduleAppointmentView>(shared_from_this());
    switch_->addAction(
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->setupForVoiceOver();
        },
        UIKit::UIControl::Event::valueChanged);
    dividerView_ = IOComponent::createView(VantraColor::lightCoolGrey());
    addSubview(headerLabel_);
    addSubview(label_);
    addSubview(switch_);
    addSubview(dividerView_);

    const auto sides = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    PlinthUI::constrain(headerLabel_, PlinthUI::YAxisAnchor::topAnchor, topAnchor(),
                        UIKit::NSLayoutRelation::equal, 2 * Spacing::Vertical::medium);
    PlinthUI::constrainEdges(headerLabel_, PlinthUI::EdgeSets::horizontal(), nullptr,
                             UIKit::NSLayoutRelation::equal, {0, sides, 0, sides});
    PlinthUI::constrainBelow(label_, headerLabel_, UIKit::NSLayoutRelation::equal, Spacing::Vertical::large);
    PlinthUI::constrain(label_, PlinthUI::XAxisAnchor::leadingAnchor, leadingAnchor(),
                        UIKit::NSLayoutRelation::equal, sides);
    // Hung from the heading like the label, so that the two start at the same height; the label
    // then takes the width left over by the switch.
    PlinthUI::constrainBelow(switch_, headerLabel_, UIKit::NSLayoutRelation::equal, Spacing::Vertical::large);
    PlinthUI::constrainAfter(switch_, label_, UIKit::NSLayoutRelation::equal,
                             Spacing::Horizontal::extraLarge);
    // An anchor constant is signed: a negative one moves the switch inwards from the trailing
    // edge, whereas the inset values used with constrainEdges are positive on both sides.
    PlinthUI::constrain(switch_, PlinthUI::XAxisAnchor::trailingAnchor, trailingAnchor(),
                        UIKit::NSLayoutRelation::equal, -Spacing::Horizontal::large);
    PlinthUI::constrainSize(switch_, Spacing::Horizontal::extraLarge + Spacing::Vertical::small,
                            Spacing::Vertical::large + Spacing::Vertical::small);
    PlinthUI::constrain(dividerView_, PlinthUI::DimensionAnchor::heightAnchor, 1);
    // The chain that sets the view's height runs through the label, so a label that wraps to more
    // lines pushes the divider down.
    PlinthUI::constrainBelow(dividerView_, label_, UIKit::NSLayoutRelation::equal,
                             Spacing::Vertical::medium + Spacing::Vertical::extraSmall);
    PlinthUI::constrainEdges(dividerView_, PlinthUI::EdgeSets::notTop(), nullptr,
                             UIKit::NSLayoutRelation::equal, {0, sides, 0, sides});

    headerLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::headerLabel));
    label_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::providerTeamLabel));
    switch_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::providerTeamSwitch));
    // Last, because it reads both the label's text and the switch.
    setupForVoiceOver();
}

void VTScheduleAppointmentView::setupForVoiceOver() {
    // Built from the visible text, not the previous spoken one, so repeated calls do not pile up:
    // a label "Team" gives "Team is " plus the word for off, and after a change "Team is " plus
    // the word for on. A missing text counts as empty.
    label_->setAccessibilityLabel(label_->text().value_or("") + " is " +
                                  localized(switch_->isOn() ? VTScheduleAppointmentAccessibility::on
                                                            : VTScheduleAppointmentAccessibility::off));
}

} // namespace VantraCore
