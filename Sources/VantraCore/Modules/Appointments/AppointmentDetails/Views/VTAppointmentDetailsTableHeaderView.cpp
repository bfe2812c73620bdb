/*
 * Lays out two text labels above a row of two buttons and passes button taps on to a weakly held
 * delegate. build runs first and creates, nests and constrains the views, and configureView can
 * then be called repeatedly to replace the texts. It keeps no appointment data of its own: what it
 * shows is what the last configureView call passed in. The enum at the top supplies the
 * identifiers by which UI automation finds the controls.
 */
#include "VantraCore/Modules/Appointments/AppointmentDetails/Views/VTAppointmentDetailsTableHeaderView.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsAccessibility.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsConstant.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/Views/VTAppointmentDetailsTableHeaderViewDelegate.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Modules/Common/Views/SecondaryButton.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIStackView.h"

using namespace UIKit;

namespace VantraCore {

namespace {
// Each case needs a matching entry in the RawValues table below, which supplies the identifier
// text. Renaming an entry there breaks automation that looks the control up by its old name.
enum class AutomationControl { appointmentServiceTypeLabel, appointmentDateTimeLabel, addToCalendarButton, rescheduleButton };
} // namespace

// Stands outside the unnamed namespace because a template can be specialized only in a namespace
// that encloses it.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::appointmentServiceTypeLabel, "appointmentServiceTypeLabel"},
        {AutomationControl::appointmentDateTimeLabel, "appointmentDateTimeLabel"},
        {AutomationControl::addToCalendarButton, "addToCalendarButton"},
        {AutomationControl::rescheduleButton, "rescheduleButton"},
    };
};
// Marks the enum as a source of accessibility identifiers. It has to precede the first use in
// setupAutomationIdentifiers, since a specialization must be declared before it would be
// instantiated.
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

// The wiring is done here and not in a constructor because sharedFromThis needs an object that is
// already owned by a shared pointer. The views are created first, as each helper called at the end
// uses them without a null check.
void VTAppointmentDetailsTableHeaderView::build() {
    UIView::build();
    // Leading alignment keeps the text block and the button row at their own widths instead of
    // stretching them across the header.
    tableHeaderStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                                         UIStackView::Alignment::leading, 2 * Spacing::Horizontal::medium);
    verticalStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                                      UIStackView::Alignment::fill, Spacing::Vertical::small);
    appointmentServiceTypeLabel_ = IOComponent::createLabel(VantraTypography::header2());
    appointmentDateTimeLabel_ = IOComponent::createLabel(VantraTypography::header4());
    horizontalStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::horizontal,
                                                        UIStackView::Distribution::fill, UIStackView::Alignment::top,
                                                        Spacing::Horizontal::mediumSmall);
    addToCalendarButton_ = UIKit::make<PrimaryButton>(PrimaryButtonType::large);
    // The cast gives the target its concrete type, so that it matches the member function pointer
    // passed with it.
    addToCalendarButton_->addTarget(std::static_pointer_cast<VTAppointmentDetailsTableHeaderView>(sharedFromThis()),
                                    &VTAppointmentDetailsTableHeaderView::addToCalendarButtonAction,
                                    UIControl::Event::touchUpInside);
    rescheduleButton_ = UIKit::make<SecondaryButton>(SecondaryButtonType::large);
    rescheduleButton_->addTarget(std::static_pointer_cast<VTAppointmentDetailsTableHeaderView>(sharedFromThis()),
                                 &VTAppointmentDetailsTableHeaderView::rescheduleButtonAction,
                                 UIControl::Event::touchUpInside);
    // A stack view gives a hidden arranged view no room, so the other button stands alone in the
    // row. This button is still wired, titled and identified like its neighbour, and configureView
    // does not change its visibility.
    rescheduleButton_->setHidden(true);
    // The hierarchy must exist before the constraints, because UIKit raises an exception when a
    // constraint is activated between views without a common ancestor.
    buildViewHierarchy();
    buildConstraints();
    additionalSetup();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

// The order of the calls is the order on screen: service type above date and time, add-to-calendar
// before reschedule, and the texts above the buttons.
void VTAppointmentDetailsTableHeaderView::buildViewHierarchy() {
    verticalStackView_->addArrangedSubview(appointmentServiceTypeLabel_);
    verticalStackView_->addArrangedSubview(appointmentDateTimeLabel_);
    horizontalStackView_->addArrangedSubview(addToCalendarButton_);
    horizontalStackView_->addArrangedSubview(rescheduleButton_);
    tableHeaderStackView_->addArrangedSubview(verticalStackView_);
    tableHeaderStackView_->addArrangedSubview(horizontalStackView_);
    addSubview(tableHeaderStackView_);
}

void VTAppointmentDetailsTableHeaderView::buildConstraints() {
    // The height is fixed on the row and not on a button, so it holds whichever buttons are
    // visible.
    PlinthUI::constrain(horizontalStackView_, PlinthUI::DimensionAnchor::heightAnchor, Spacing::Vertical::extraLarge);
    // With all edges pinned, the header's height follows from its contents and grows when a label
    // wraps or appears. The second and fourth insets are the same expression and should be changed
    // together to keep the sides even.
    PlinthUI::constrainEdges(tableHeaderStackView_, NSDirectionalRectEdge::all(), nullptr, NSLayoutRelation::equal,
                             {Spacing::Horizontal::extraLarge - Spacing::Horizontal::extraExtraSmall,
                              Spacing::Horizontal::large - Spacing::Horizontal::extraSmall, 2 * Spacing::Vertical::medium,
                              Spacing::Horizontal::large - Spacing::Horizontal::extraSmall});
}

void VTAppointmentDetailsTableHeaderView::additionalSetup() {
    setBackgroundColor(VantraColor::white());
}

// These identifiers are for automation and are not read aloud; what VoiceOver speaks is set up
// separately in setupForVoiceover.
void VTAppointmentDetailsTableHeaderView::setupAutomationIdentifiers() {
    appointmentServiceTypeLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::appointmentServiceTypeLabel));
    appointmentDateTimeLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::appointmentDateTimeLabel));
    addToCalendarButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::addToCalendarButton));
    rescheduleButton_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::rescheduleButton));
}

void VTAppointmentDetailsTableHeaderView::setupForVoiceover() {
    // VoiceOver moves through the elements in the order of this array, and a view left out of it
    // is not reached. A control added to the header therefore needs an entry here as well.
    setAccessibilityElements(std::vector<std::shared_ptr<UIView>>{appointmentServiceTypeLabel_, appointmentDateTimeLabel_,
                                                                  addToCalendarButton_, rescheduleButton_});
    addToCalendarButton_->setAccessibilityHint(localized(VTAppointmentDetailsAccessibility::addToCalendarAH));
    rescheduleButton_->setAccessibilityHint(localized(VTAppointmentDetailsAccessibility::rescheduleAH));
}

// Safe to repeat, since each call overwrites texts and visibility in full. With no service type
// but a date, only the date label remains, and it moves up because the stack closes the gap.
void VTAppointmentDetailsTableHeaderView::configureView(const std::optional<std::string>& serviceType,
                                                        const std::optional<std::string>& dateTime) {
    appointmentServiceTypeLabel_->setText(serviceType);
    appointmentDateTimeLabel_->setText(dateTime);
    // The buttons get their titles here and not in build, so they have none until the first call.
    addToCalendarButton_->setButtonData(PrimaryButton::PrimaryButtonData{localized(VTAppointmentDetailsConstant::addToCalendar)});
    rescheduleButton_->setButtonData(SecondaryButton::SecondaryButtonData{localized(VTAppointmentDetailsConstant::reschedule)});
    // Set in both directions on each call, so a label hidden by an earlier load comes back when a
    // later one has text.
    appointmentServiceTypeLabel_->setHidden(!serviceType);
    appointmentDateTimeLabel_->setHidden(!dateTime);
}

// Locking keeps the delegate alive for the length of the call; once it is gone, a tap does
// nothing.
void VTAppointmentDetailsTableHeaderView::addToCalendarButtonAction() {
    if (auto delegate = delegate_.lock())
        delegate->didSelectAddToCalendar();
}

// UIKit delivers no touches to a hidden view, so a tap cannot lead here while the button stays
// hidden.
void VTAppointmentDetailsTableHeaderView::rescheduleButtonAction() {
    if (auto delegate = delegate_.lock())
        delegate->didSelectReschedule();
}

} // namespace VantraCore
