/*
 * Builds the cancellation confirmation in code and sends its OK tap to the coordinator. The
 * picture and the text are made in the constructor, while the button waits for viewDidLoad(), when
 * the screen can hand out a shared pointer to itself. The picture sits above the middle, the text
 * hangs from it, and the button is fixed to the bottom.
 */
#include "VantraCore/Modules/Appointments/AppointmentCancel/AppointmentCancelSuccess/VTAppointmentCancelSuccessViewController.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/AppointmentCancelSuccess/VTAppointmentCancelSuccessConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/AppointmentCancelSuccess/VTAppointmentCancelSuccessCoordinator.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"

using namespace UIKit;

namespace VantraCore {

namespace {
enum class AutomationControl { cancelImageView, cancelledLabel, okButton };
} // namespace

// Stands outside the unnamed namespace because a template can be specialised only in a namespace
// that encloses it. The enum itself stays private to this source, so another screen can have its
// own AutomationControl.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::cancelImageView, "cancelImageView"},
        {AutomationControl::cancelledLabel, "cancelledLabel"},
        {AutomationControl::okButton, "okButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

// Makes just the views that need no pointer back to the screen. okButton_ stays null until
// buildScreen(), as its target needs sharedFromThis(), which can't be used during construction.
VTAppointmentCancelSuccessViewController::VTAppointmentCancelSuccessViewController(
    std::shared_ptr<VTAppointmentCancelSuccessCoordinator> coordinator)
    : imageview_(IOComponent::createImageView(image(VTAppointmentCancelSuccessAssets::cancelled),
                                              UIViewContentMode::scaleAspectFit)),
      cancelledLabel_(IOComponent::createLabel(VantraTypography::header4())), coordinator_(std::move(coordinator)) {
    cancelledLabel_->setTextAlignment(NSTextAlignment::center);
    cancelledLabel_->setText(localized(VTAppointmentCancelSuccessConstants::appointmentCancelled));
}

void VTAppointmentCancelSuccessViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(VantraColor::white());
    buildScreen();
}

void VTAppointmentCancelSuccessViewController::buildScreen() {
    okButton_ = UIKit::make<PrimaryButton>(PrimaryButtonType::large);
    okButton_->setTitle(localized(VTAppointmentCancelSuccessConstants::ok), UIControl::State::normal);
    // The cast gives the target the same class as the member function that the button calls on it.
    okButton_->addTarget(std::static_pointer_cast<VTAppointmentCancelSuccessViewController>(sharedFromThis()),
                         &VTAppointmentCancelSuccessViewController::okButtonAction, UIControl::Event::touchUpInside);
    // All three views join the hierarchy before any constraint is made, because a constraint
    // between two views needs a common ancestor.
    view()->addSubview(imageview_);
    view()->addSubview(cancelledLabel_);
    view()->addSubview(okButton_);

    // Shared by the text and the button, so their side edges line up.
    constexpr CGFloat sideInset = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    const auto& safeArea = view()->safeAreaLayoutGuide();
    PlinthUI::constrain(imageview_, PlinthUI::XAxisAnchor::centerXAnchor, view()->centerXAnchor());
    // Y grows downwards, so the negative constant lifts the picture above the centre of the safe
    // area and leaves room for the text below it.
    PlinthUI::constrain(imageview_, PlinthUI::YAxisAnchor::centerYAnchor, safeArea->centerYAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::extraExtraLarge);
    // Tied to the picture and not to the screen, so the text moves with it if the picture's size
    // or offset changes.
    PlinthUI::constrain(cancelledLabel_, PlinthUI::YAxisAnchor::topAnchor, imageview_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::large);
    PlinthUI::constrainEdges(cancelledLabel_, PlinthUI::EdgeSets::horizontal(), nullptr, NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::leadingAndTrailing(sideInset));
    // Negative again, to raise the button's lower edge above the bottom of the safe area by twice
    // the large spacing.
    PlinthUI::constrain(okButton_, PlinthUI::YAxisAnchor::bottomAnchor, safeArea->bottomAnchor(), NSLayoutRelation::equal,
                        -2 * Spacing::Vertical::large);
    PlinthUI::constrainEdges(okButton_, PlinthUI::EdgeSets::horizontal(), nullptr, NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::leadingAndTrailing(sideInset));
    PlinthUI::constrain(okButton_, PlinthUI::DimensionAnchor::heightAnchor,
                        Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall);

    // Identifiers are fixed names for UI automation and are not localised, unlike the button's
    // hint, which VoiceOver reads out.
    imageview_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::cancelImageView));
    cancelledLabel_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::cancelledLabel));
    okButton_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::okButton));
    okButton_->setAccessibilityHint(localized(VTAppointmentCancelSuccessAccessibility::okButtonAH));
}

void VTAppointmentCancelSuccessViewController::okButtonAction() {
    // coordinator_ is a strong reference, so the coordinator is still there at the tap even though
    // nothing else holds it.
    coordinator_->popToRootViewController();
}

} // namespace VantraCore
