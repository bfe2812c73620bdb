/*
 * Builds a plain white block of two dark labels in a vertical stack and fills in their text on
 * request. Setup takes two steps: build creates the labels without text and wires the layout and
 * identifiers, then config writes the strings. The labels exist only once build has run, so config
 * has to come after it; it may be called again, and each call replaces both texts.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTReviewAppointmentHeaderView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
// Being in an unnamed namespace, this enum is a separate type in each source file that declares
// one, so the specialisations below cannot collide with those for another AutomationControl.
enum class AutomationControl { reviewTitleLabel, reviewDescLabel };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::reviewTitleLabel, "reviewTitleLabel"},
        {AutomationControl::reviewDescLabel, "reviewDescLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTReviewAppointmentHeaderView::build() {
    UIView::build();
    titleLabel_ = IOComponent::createLabel(VantraTypography::header2(), std::nullopt, VantraColor::dark());
    subtitleLabel_ =
        IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::dark());
    stackView_ = IOComponent::createStackView(UIKit::NSLayoutConstraintAxis::vertical,
                                              UIKit::UIStackView::Distribution::fill,
                                              UIKit::UIStackView::Alignment::fill, Spacing::Vertical::medium);
    addSubview(stackView_);
    stackView_->addArrangedSubview(titleLabel_);
    stackView_->addArrangedSubview(subtitleLabel_);
    // Insets run top, leading, bottom, trailing, so the third value gives the bottom a medium
    // margin while the other three sides get a large one.
    PlinthUI::constrainEdges(stackView_, UIKit::NSDirectionalRectEdge::all(), nullptr,
                             UIKit::NSLayoutRelation::equal,
                             {Spacing::Horizontal::large, Spacing::Horizontal::large,
                              Spacing::Horizontal::medium, Spacing::Horizontal::large});
    setBackgroundColor(VantraColor::white());
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::reviewTitleLabel));
    subtitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::reviewDescLabel));
}

void VTReviewAppointmentHeaderView::config(const std::string& title, const std::string& subtitle) {
    titleLabel_->setText(title);
    subtitleLabel_->setText(subtitle);
}

} // namespace VantraCore
