/*
 * Lays out a location bar from an icon, a label and a thin divider, and presents it to VoiceOver
 * as a single button. build() creates the three views, adds them and then constrains them.
 * config() writes to the label that build() creates, so it must come afterwards; it can be called
 * again whenever the place changes. No tap handling is done here: the button trait and the hint
 * only describe the action.
 */
#include "VantraCore/Modules/Common/Views/LocationHeaderView/VTLocationHeaderView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/LocationHeaderView/VTEditLocationAssets.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {

enum class AccessibilityConstants { currentLocationAH };
enum class AutomationControl { locationIcon, locationLabel };

// The icon's side: 18 points.
constexpr UIKit::CGFloat iconSide = Spacing::Vertical::medium + Spacing::Horizontal::extraExtraSmall;

} // namespace

template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::currentLocationAH, "LOCATION_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::locationIcon, "locationIcon"},
        {AutomationControl::locationLabel, "locationLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;
using UIKit::NSLayoutRelation;

VTLocationHeaderView::VTLocationHeaderView(UIKit::CGRect frame) : UIKit::UIView(frame) {}

void VTLocationHeaderView::build() {
    UIKit::UIView::build();
    locationIcon_ = IOComponent::createImageView(image(VTEditLocationAssets::map),
                                                 UIKit::UIViewContentMode::scaleAspectFill);
    locationLabel_ =
        IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::dark());
    dividerLine_ = IOComponent::createView(VantraColor::lightCoolGrey());
    // The order matters: the hierarchy needs the views created above, and a constraint between two
    // views can only be activated once they share an ancestor.
    buildHierarchy();
    buildConstraints();
    setBackgroundColor(UIKit::UIColor::white());
    // These identifiers carry no suffix, so they stay the same whatever place is shown.
    locationIcon_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::locationIcon));
    locationLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::locationLabel));
}

void VTLocationHeaderView::buildHierarchy() {
    addSubview(locationIcon_);
    addSubview(locationLabel_);
    addSubview(dividerLine_);
}

void VTLocationHeaderView::buildConstraints() {
    // The icon follows the label's vertical centre and is not tied to the top or bottom, so it has
    // no say in the bar's height.
    PlinthUI::constrain(locationIcon_, YAxisAnchor::centerYAnchor, locationLabel_->centerYAnchor());
    PlinthUI::constrain(locationIcon_, XAxisAnchor::leadingAnchor, safeAreaLayoutGuide()->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::none);
    PlinthUI::constrain(locationIcon_, DimensionAnchor::widthAnchor, iconSide);
    PlinthUI::constrain(locationIcon_, DimensionAnchor::heightAnchor, iconSide);

    // From top to bottom, the label, the gap and the divider form an unbroken chain between the
    // bar's edges, which gives the bar its height: a 20-point label yields 20 + mediumSmall + 0.5
    // points. Dropping one link would leave the height undetermined.
    PlinthUI::constrain(locationLabel_, YAxisAnchor::topAnchor, topAnchor());
    PlinthUI::constrain(locationLabel_, XAxisAnchor::leadingAnchor, locationIcon_->trailingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::small);
    // Negative because the offset is added to the trailing anchor: the label has to end before the
    // bar's edge.
    PlinthUI::constrain(locationLabel_, XAxisAnchor::trailingAnchor, trailingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::mediumSmall);

    PlinthUI::constrain(dividerLine_, YAxisAnchor::topAnchor, locationLabel_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::mediumSmall);
    PlinthUI::constrain(dividerLine_, XAxisAnchor::leadingAnchor, locationIcon_->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::none);
    PlinthUI::constrain(dividerLine_, XAxisAnchor::trailingAnchor, trailingAnchor(), NSLayoutRelation::equal,
                        Spacing::Horizontal::none);
    PlinthUI::constrain(dividerLine_, YAxisAnchor::bottomAnchor, bottomAnchor());
    PlinthUI::constrain(dividerLine_, DimensionAnchor::heightAnchor, 0.5);
}

void VTLocationHeaderView::config(const std::string& data) {
    locationLabel_->setText(data);
    setupForVoiceOver(data);
}

void VTLocationHeaderView::setupForVoiceOver(const std::string& data) {
    // As an accessibility element the bar hides its subviews from VoiceOver, so the place name has
    // to be repeated here as the bar's own label.
    setIsAccessibilityElement(true);
    setAccessibilityLabel(data);
    setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    setAccessibilityHint(localized(AccessibilityConstants::currentLocationAH));
}

} // namespace VantraCore
