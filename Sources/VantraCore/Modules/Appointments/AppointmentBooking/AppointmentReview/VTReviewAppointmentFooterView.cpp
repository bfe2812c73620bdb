#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTReviewAppointmentFooterView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UISwitch.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewAccessibility.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTReviewAppointmentFooterViewDelegate.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
enum class AutomationControl { scheduleAppointmentButton, toggleSwitch, requestTitleLabel };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::scheduleAppointmentButton, "scheduleAppointmentButton"},
        {AutomationControl::toggleSwitch, "toggleSwitch"},
        {AutomationControl::requestTitleLabel, "requestTitleLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTReviewAppointmentFooterView::build() {
    UITableViewHeaderFooterView::build();
    toggleSwitch_ = UIKit::make<UIKit::UISwitch>(UIKit::CGRect{});
    toggleSwitch_->setOnTintColor(VantraColor::primary());
    std::weak_ptr<VTReviewAppointmentFooterView> weakSelf =
        std::static_pointer_cast<VTReviewAppointmentFooterView>(shared_from_this());
    toggleSwitch_->addAction(
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->didChangeValue();
        },
        UIKit::UIControl::Event::valueChanged);
    titleLabel_ = IOComponent::createLabel(
        VantraTypography::bodyText(), localized(VTAppointmentReviewConstants::sendMyMedicalRecords) + " ");
    contentView()->addSubview(toggleSwitch_);
    contentView()->addSubview(titleLabel_);
    PlinthUI::constrain(toggleSwitch_, PlinthUI::YAxisAnchor::topAnchor, contentView()->topAnchor(),
                        UIKit::NSLayoutRelation::equal, Spacing::Vertical::medium);
    PlinthUI::constrain(toggleSwitch_, PlinthUI::XAxisAnchor::trailingAnchor, contentView()->trailingAnchor(),
                        UIKit::NSLayoutRelation::equal, -Spacing::Horizontal::medium);
    PlinthUI::constrainSize(toggleSwitch_, toggleSwitchWidth, toggleSwitchHeight);
    PlinthUI::constrain(titleLabel_, PlinthUI::YAxisAnchor::topAnchor, contentView()->topAnchor(),
                        UIKit::NSLayoutRelation::equal, Spacing::Vertical::medium);
    PlinthUI::constrain(titleLabel_, PlinthUI::XAxisAnchor::leadingAnchor, contentView()->leadingAnchor(),
                        UIKit::NSLayoutRelation::equal, Spacing::Horizontal::medium);
    PlinthUI::constrain(titleLabel_, PlinthUI::XAxisAnchor::trailingAnchor, toggleSwitch_->leadingAnchor(),
                        UIKit::NSLayoutRelation::equal,
                        -(Spacing::Horizontal::extraLarge + Spacing::Horizontal::mediumSmall));
    PlinthUI::constrain(titleLabel_, PlinthUI::YAxisAnchor::bottomAnchor, contentView()->bottomAnchor(),
                        UIKit::NSLayoutRelation::equal, -Spacing::Vertical::large);
    setBackgroundColor(VantraColor::white());
    toggleSwitch_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::toggleSwitch));
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::requestTitleLabel));
    setupForVoiceover();
}

void VTReviewAppointmentFooterView::configData(
    const std::shared_ptr<VTReviewAppointmentFooterViewDelegate>& delegate, bool toggle) {
    delegate_ = delegate;
    toggleSwitch_->setOn(toggle);
    setupForVoiceover();
}

void VTReviewAppointmentFooterView::didChangeValue() {
    if (auto delegate = delegate_.lock())
        delegate->didToggleSwitch(*toggleSwitch_);
    setupForVoiceover();
}

void VTReviewAppointmentFooterView::setupForVoiceover() {
    titleLabel_->setAccessibilityLabel(titleLabel_->text().value_or("") + " is " +
                                       localized(toggleSwitch_->isOn()
                                                     ? VTAppointmentReviewAccessibility::on
                                                     : VTAppointmentReviewAccessibility::off));
}

} // namespace VantraCore
