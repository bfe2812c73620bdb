/*
 * Builds a list row with one title and fills it from a data object. build() makes the label and
 * the line, adds them to the content view, constrains them and then applies the shared look, in
 * that order, since the constraints need views that exist and share a parent. The methods that set
 * text, hint, traits and identifier are independent of each other, but configData needs the label
 * and so must come after build().
 */
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTPrimaryTableViewCell.h"

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/ListCellLayout.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {

enum class AutomationControl { primaryCell };

} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::primaryCell, "primaryCell"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTPrimaryTableViewCell::build() {
    UITableViewCell::build();
    primaryTitleLabel_ =
        IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::dark());
    cellSeperator_ = IOComponent::createView(VantraColor::lightCoolGrey());
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
}

// The label is pinned to the content view at top and bottom, so the new text also decides the
// height of a self-sizing row.
void VTPrimaryTableViewCell::configData(const VTPrimaryCellProtocol& data) {
    primaryTitleLabel_->setText(data.title());
}

void VTPrimaryTableViewCell::configAccessibility(const std::string& titleAccessibilityHint) {
    setAccessibilityHint(titleAccessibilityHint);
}

// Sets the same hint as configAccessibility, so whichever of the two runs last decides what is
// read.
void VTPrimaryTableViewCell::setupForVoiceOver(const std::string& accessibilityHint) {
    setAccessibilityHint(accessibilityHint);
    setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
}

// With the suffix "3" the cell is found as "primaryCell-3"; rows that must be told apart need
// different suffixes.
void VTPrimaryTableViewCell::setupAutomationIdentifiers(const std::string& suffix) {
    setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::primaryCell, suffix));
}

void VTPrimaryTableViewCell::buildHeirarchy() {
    contentView()->addSubview(primaryTitleLabel_);
    contentView()->addSubview(cellSeperator_);
}

void VTPrimaryTableViewCell::buildConstraints() {
    // Outsets: negative top and bottom put the label 12 points inside the content view.
    PlinthUI::constrainEdgesWithOutsets(
        primaryTitleLabel_, UIKit::NSDirectionalRectEdge::all(), nullptr, UIKit::NSLayoutRelation::equal,
        PlinthUI::DirectionalInsets::topAndBottom(-Spacing::Vertical::mediumSmall, Spacing::Vertical::none));
    // The line takes its width from the label but its position from the content view's bottom
    // edge, so the label's 12-point inset stays free above it.
    constrainListCellSeparator(cellSeperator_, primaryTitleLabel_, *this);
}

void VTPrimaryTableViewCell::additionalSetup() {
    applyListCellLook(*this);
}

} // namespace VantraCore
