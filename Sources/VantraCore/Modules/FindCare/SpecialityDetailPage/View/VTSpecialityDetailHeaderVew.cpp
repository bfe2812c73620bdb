/*
 * Builds the header's title, filter button and separator line, and forwards a tap on the button to
 * the delegate. build() runs the steps in a fixed order: the subviews are created and added first,
 * because the constraints tie them to each other and to the header, and the accessibility steps
 * use the same pointers. The two enums supply the strings for the automation identifiers and the
 * VoiceOver hint through their raw values.
 */
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/View/VTSpecialityDetailHeaderVew.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UILayoutGuide.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailConstant.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/View/VTSpecialityDetailHeaderVewDelegate.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {

enum class AutomationControl { viewTitleLabel, filterButton };
enum class AccessibilityConstants { filterButtonAH };

} // namespace

// Specialised outside the unnamed namespace, because a template can only be specialised in a
// namespace that encloses it, and ahead of the first use further down.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::viewTitleLabel, "viewTitleLabel"},
        {AutomationControl::filterButton, "filterButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::filterButtonAH, "FILTER_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

// No subviews are made here: adding the button's target calls sharedFromThis(), which needs a
// header already owned by a shared pointer.
VTSpecialityDetailHeaderVew::VTSpecialityDetailHeaderVew(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)) {}

void VTSpecialityDetailHeaderVew::build() {
    UITableViewHeaderFooterView::build();
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    setupAutomationIdentifiers();
    setupVoiceOver();
}

void VTSpecialityDetailHeaderVew::buildHeirarchy() {
    viewTitleLabel_ = IOComponent::createLabel(VantraTypography::header4(),
                                               localized(VTSpecialityDetailConstant::allProviders));
    // The title is uppercased after the lookup, so the translation itself is changed and not its
    // key; "Filter" would show as "FILTER".
    filterButton_ = IOComponent::createTitleButton(
        VantraTypography::buttonText(),
        Foundation::String::uppercased(localized(VTSpecialityDetailConstant::filter)),
        VantraColor::primary());
    filterButton_->addTarget(std::static_pointer_cast<VTSpecialityDetailHeaderVew>(sharedFromThis()),
                             &VTSpecialityDetailHeaderVew::didSelectFilterButton,
                             UIControl::Event::touchUpInside);
    seperatorView_ = IOComponent::createView(VantraColor::lightCoolGrey());
    // On the header itself, not its content view.
    addSubview(viewTitleLabel_);
    addSubview(filterButton_);
    addSubview(seperatorView_);
}

void VTSpecialityDetailHeaderVew::buildConstraints() {
    auto safeArea = safeAreaLayoutGuide();
    // The title, the gap and the line form an unbroken chain from the top of the safe area to its
    // bottom, which lets the header find its own height. A title 20 points high gives 20 + 12 +
    // 0.5 = 32.5 points.
    PlinthUI::constrain(viewTitleLabel_, YAxisAnchor::topAnchor, safeArea->topAnchor());
    PlinthUI::constrain(viewTitleLabel_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor());

    // Centred on the title and tied to neither the top nor the bottom, so the button has no
    // influence on the header's height.
    PlinthUI::constrain(filterButton_, YAxisAnchor::centerYAnchor, viewTitleLabel_->centerYAnchor());
    PlinthUI::constrain(filterButton_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor());

    PlinthUI::constrain(seperatorView_, DimensionAnchor::heightAnchor, 0.5);
    PlinthUI::constrain(seperatorView_, YAxisAnchor::topAnchor, viewTitleLabel_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::mediumSmall);
    PlinthUI::constrain(seperatorView_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor());
    PlinthUI::constrain(seperatorView_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor());
    // Closes the vertical chain; without it the content would no longer determine the height.
    PlinthUI::constrain(seperatorView_, YAxisAnchor::bottomAnchor, safeArea->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::none);
}

void VTSpecialityDetailHeaderVew::additionalSetup() {
    // The colour goes on a background view because UIKit does not support setting a background
    // colour directly on a table header view. The empty frame is only a starting value.
    auto background = UIKit::make<UIView>(CGRect{});
    background->setBackgroundColor(VantraColor::white());
    setBackgroundView(std::move(background));
}

// These identifiers are for UI automation to find the controls; VoiceOver does not read them out.
void VTSpecialityDetailHeaderVew::setupAutomationIdentifiers() {
    viewTitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::viewTitleLabel));
    filterButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::filterButton));
}

void VTSpecialityDetailHeaderVew::setupVoiceOver() {
    // Only the hint is set here, which VoiceOver reads after the button's label.
    filterButton_->setAccessibilityHint(localized(AccessibilityConstants::filterButtonAH));
}

void VTSpecialityDetailHeaderVew::didSelectFilterButton(UIControl* /*sender*/) {
    // The delegate is held weakly, so a tap after it has gone does nothing.
    if (auto delegate = delegate_.lock())
        delegate->didSelectFilter();
}

} // namespace VantraCore
