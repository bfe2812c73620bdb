/*
 * Lays out the booking confirmation and turns its two buttons into coordinator calls. The buttons
 * are built on first use, after construction, because their targets need a shared pointer to the
 * controller; viewDidLoad brings them in by building the view tree, then the constraints, then the
 * identifiers and hints. Both button actions go through hasActed_, so the first tap on either one
 * wins and later taps do nothing until viewWillAppear clears the flag.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessViewController.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessViewModel.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Modules/Common/Views/SecondaryButton.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

using namespace UIKit;

namespace VantraCore {

namespace {
enum class AutomationControl { scheduledimageview, scheduledLabel, detailsButton, doneButton };

// Shared by both buttons, so a change here keeps them equally tall.
constexpr CGFloat buttonHeight = Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall;
} // namespace

// Stands outside the unnamed namespace because a template may be specialised only in a namespace
// that encloses it. The strings are typed out, so renaming an enumerator leaves its string as it
// is.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::scheduledimageview, "scheduledimageview"},
        {AutomationControl::scheduledLabel, "scheduledLabel"},
        {AutomationControl::detailsButton, "detailsButton"},
        {AutomationControl::doneButton, "doneButton"},
    };
};
// Declared above the member functions because a specialisation must come before the first use that
// would instantiate the general template.
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

// The label and the picture are const members and need no pointer back to the controller, so they
// are made here; sharedFromThis() cannot work yet, which rules out the buttons.
VTAppointmentSuccessViewController::VTAppointmentSuccessViewController(
    std::shared_ptr<VTAppointmentSuccessViewModel> viewModel,
    std::shared_ptr<VTAppointmentSuccessCoordinator> coordinator)
    : scheduleLabel_(
          IOComponent::createLabel(VantraTypography::header4(), std::nullopt, VantraColor::dark())),
      imageview_(IOComponent::createImageView(image(VTAppointmentSuccessAssets::confirmation),
                                              UIViewContentMode::scaleAspectFit)),
      viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)) {
    scheduleLabel_->setTextAlignment(NSTextAlignment::center);
    scheduleLabel_->setText(localized(VTAppointmentSuccessConstants::appointmentScheduled));
}

// The first call builds the button and later calls return the same one. That first call must come
// once a shared pointer owns the controller, since sharedFromThis() supplies the target; the cast
// gives back the type the action pointer needs.
const std::shared_ptr<PrimaryButton>& VTAppointmentSuccessViewController::detailsButton() {
    if (!detailsButton_) {
        detailsButton_ = make<PrimaryButton>(PrimaryButtonType::large);
        detailsButton_->setTitle(localized(VTAppointmentSuccessConstants::viewDetails),
                                 UIControl::State::normal);
        detailsButton_->addTarget(
            std::static_pointer_cast<VTAppointmentSuccessViewController>(sharedFromThis()),
            &VTAppointmentSuccessViewController::detailViewButtonAction, UIControl::Event::touchUpInside);
    }
    return detailsButton_;
}

// Built on first use under the same ownership condition as detailsButton().
const std::shared_ptr<SecondaryButton>& VTAppointmentSuccessViewController::doneButton() {
    if (!doneButton_) {
        doneButton_ = make<SecondaryButton>(SecondaryButtonType::large);
        doneButton_->setTitle(localized(VTAppointmentSuccessConstants::done), UIControl::State::normal);
        doneButton_->addTarget(std::static_pointer_cast<VTAppointmentSuccessViewController>(sharedFromThis()),
                               &VTAppointmentSuccessViewController::doneButtonAction,
                               UIControl::Event::touchUpInside);
    }
    return doneButton_;
}

void VTAppointmentSuccessViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(VantraColor::white());
    // Views need a common ancestor before constraints between them can be activated, so the tree
    // comes first.
    buildHeirarchy();
    buildConstraints();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void VTAppointmentSuccessViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Lets the buttons act again when the patient comes back from the details screen.
    hasActed_ = false;
}

void VTAppointmentSuccessViewController::buildHeirarchy() {
    view()->addSubview(imageview_);
    view()->addSubview(scheduleLabel_);
    view()->addSubview(doneButton());
    view()->addSubview(detailsButton());
}

// Picture and label are placed from the middle, the buttons from the bottom up: Done sits on the
// safe area and the details button above Done. Y grows downwards, so the negative constants move a
// view up.
void VTAppointmentSuccessViewController::buildConstraints() {
    const auto safeArea = view()->safeAreaLayoutGuide();
    const auto sides = Spacing::Horizontal::medium;
    PlinthUI::constrain(imageview_, PlinthUI::XAxisAnchor::centerXAnchor, view()->centerXAnchor());
    PlinthUI::constrain(imageview_, PlinthUI::YAxisAnchor::centerYAnchor, safeArea->centerYAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::extraExtraLarge);
    PlinthUI::constrainBelow(scheduleLabel_, imageview_, NSLayoutRelation::equal, Spacing::Vertical::large);
    PlinthUI::constrainEdges(scheduleLabel_, PlinthUI::EdgeSets::horizontal(), safeArea,
                             NSLayoutRelation::equal, {0, sides, 0, sides});
    PlinthUI::constrain(doneButton(), PlinthUI::YAxisAnchor::bottomAnchor, safeArea->bottomAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::extraLarge);
    PlinthUI::constrainEdges(doneButton(), PlinthUI::EdgeSets::horizontal(), safeArea,
                             NSLayoutRelation::equal, {0, sides, 0, sides});
    PlinthUI::constrain(doneButton(), PlinthUI::DimensionAnchor::heightAnchor, buttonHeight);
    PlinthUI::constrain(detailsButton(), PlinthUI::YAxisAnchor::bottomAnchor, doneButton()->topAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::mediumSmall);
    PlinthUI::constrainEdges(detailsButton(), PlinthUI::EdgeSets::horizontal(), safeArea,
                             NSLayoutRelation::equal, {0, sides, 0, sides});
    PlinthUI::constrain(detailsButton(), PlinthUI::DimensionAnchor::heightAnchor, buttonHeight);
}

void VTAppointmentSuccessViewController::setupAutomationIdentifiers() {
    imageview_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::scheduledimageview));
    scheduleLabel_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::scheduledLabel));
    detailsButton()->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::detailsButton));
    doneButton()->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::doneButton));
}

void VTAppointmentSuccessViewController::setupForVoiceover() {
    detailsButton()->setAccessibilityHint(localized(VTAppointmentSuccessAccessibility::detailsButtonAH));
    doneButton()->setAccessibilityHint(localized(VTAppointmentSuccessAccessibility::doneButtonAH));
}

void VTAppointmentSuccessViewController::detailViewButtonAction(UIButton* /*sender*/) {
    // std::exchange stores true and returns the old value: the first tap reads false and goes on,
    // a second reads true and stops. This keeps a quick double tap from opening the details twice.
    if (std::exchange(hasActed_, true))
        return;
    coordinator_->navigateToAppointmentDetails(viewModel_->status, viewModel_->appointmentId);
}

void VTAppointmentSuccessViewController::doneButtonAction(UIButton* /*sender*/) {
    // The flag is shared with the details action, so Done tapped just after it, while the screen
    // is still there, is ignored.
    if (std::exchange(hasActed_, true))
        return;
    coordinator_->dismissParent();
}

} // namespace VantraCore
