/*
 * Stacks a name label over a type label and draws a hairline under them. build() creates and
 * constrains the views once; config() then sets the texts and hides a label that has none. Hiding
 * changes the height the view needs, so whoever places it must lay it out again after config().
 */
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationDetailHeaderView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
// Kept in the unnamed namespace because other VantraCore sources define a different enum of the
// same name.
enum class AutomationControl { locationNameLabel, locationTypeLabel };
} // namespace

// Pairs each control with its identifier text; a new enumerator needs a row here too.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::locationNameLabel, "locationNameLabel"},
        {AutomationControl::locationTypeLabel, "locationTypeLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::constrain;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;
using UIKit::NSLayoutRelation;

void VTLocationDetailHeaderView::build() {
    UIView::build();
    buildUI();
}

// Both labels start without text, so config() has to run before there is something to read.
void VTLocationDetailHeaderView::buildUI() {
    stackView_ = IOComponent::createStackView(
        UIKit::NSLayoutConstraintAxis::vertical, UIKit::UIStackView::Distribution::fill,
        UIKit::UIStackView::Alignment::leading, Spacing::Vertical::extraSmall);
    locationNameLabel_ =
        IOComponent::createLabel(VantraTypography::header4(), std::nullopt, UIKit::UIColor::black());
    locationTypeLabel_ =
        IOComponent::createLabel(VantraTypography::tag(), std::nullopt, VantraColor::accent());
    seperatorLine_ = IOComponent::createView(VantraColor::lightCoolGrey());
    buildHeirarchy();
    buildConstraints();
    setBackgroundColor(UIKit::UIColor::white());
    setupAutomationIdentifiers();
}

// The labels go in as arranged subviews, name first. A stack view closes the gap left by a hidden
// arranged subview, which a plain subview would not get.
void VTLocationDetailHeaderView::buildHeirarchy() {
    addSubview(stackView_);
    addSubview(seperatorLine_);
    stackView_->addArrangedSubview(locationNameLabel_);
    stackView_->addArrangedSubview(locationTypeLabel_);
}

void VTLocationDetailHeaderView::buildConstraints() {
    constexpr auto equal = NSLayoutRelation::equal;
    // The insets run top, leading, bottom, trailing. Together with the labels, the top and bottom
    // ones fix the header's height.
    PlinthUI::constrainEdges(stackView_, UIKit::NSDirectionalRectEdge::all(), nullptr, equal,
                             {Spacing::Vertical::large, Spacing::Vertical::medium, Spacing::Vertical::medium,
                              Spacing::Vertical::medium});
    // Starts at the header's bottom edge, just outside it.
    constrain(seperatorLine_, DimensionAnchor::heightAnchor, 0.5);
    // This offset equals the stack's bottom inset, which puts the line exactly on the header's
    // bottom edge. Change the two together. As the line lies outside the bounds, clipping this
    // view to its bounds would hide it.
    constrain(seperatorLine_, YAxisAnchor::topAnchor, stackView_->bottomAnchor(), equal,
              Spacing::Vertical::medium);
    // Only the sides are pinned, as top and height are already set; the zeros for top and bottom
    // go unused.
    PlinthUI::constrainEdges(seperatorLine_, PlinthUI::EdgeSets::horizontal(), nullptr, equal,
                             {0, Spacing::Horizontal::medium, 0, Spacing::Horizontal::medium});
}

void VTLocationDetailHeaderView::setupAutomationIdentifiers() {
    locationNameLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::locationNameLabel));
    locationTypeLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::locationTypeLabel));
}

void VTLocationDetailHeaderView::config(const std::optional<std::string>& locationName,
                                        const std::optional<std::string>& locationType) {
    locationNameLabel_->setText(locationName);
    locationTypeLabel_->setText(locationType);
    // Presence decides, not length. With a name and no type, the stack shrinks to the name alone
    // and the spacing between the labels goes too.
    locationNameLabel_->setHidden(!locationName);
    locationTypeLabel_->setHidden(!locationType);
}

} // namespace VantraCore
