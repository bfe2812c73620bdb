/*
 * Shows a title and two identifier lines in a vertical stack filling the row. build() creates the
 * three labels empty, then config() fills them from the data object and can be called again
 * whenever the row is reused. The optional values are turned into text by line(), so the labels
 * themselves are never hidden.
 */
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationDetailsTableViewCell.h"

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

// Local to this source, since other VantraCore sources define an AutomationControl of their own.
enum class AutomationControl { cellTitleLabel, npiLabel, bcaLabel };

// "NPI: 1234567890"; no text at all without a value.
std::string line(const char* name, const std::optional<std::string>& value) {
    // The value is read only when present. A value that is present but empty still gets its
    // prefix: "" with the name "NPI" gives "NPI: ", while an absent one gives "".
    return value ? std::string(name) + ": " + *value : std::string();
}

} // namespace

// The title's identifier is "cellTitleLabel" although the member is cellTitle_; the text here is
// what counts, not the member's name.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::cellTitleLabel, "cellTitleLabel"},
        {AutomationControl::npiLabel, "npiLabel"},
        {AutomationControl::bcaLabel, "bcaLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTLocationDetailsTableViewCell::build() {
    UITableViewCell::build();
    buildUI();
}

// The labels must be in the stack, and the stack in the content view, before buildConstraints()
// ties the stack to that view.
void VTLocationDetailsTableViewCell::buildUI() {
    stackView_ = IOComponent::createStackView(
        UIKit::NSLayoutConstraintAxis::vertical, UIKit::UIStackView::Distribution::fill,
        UIKit::UIStackView::Alignment::leading, Spacing::Vertical::small);
    cellTitle_ = IOComponent::createLabel(VantraTypography::header5(), std::nullopt, VantraColor::coolGrey());
    npiLabel_ = IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::dark());
    bcaLabel_ = IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::dark());
    contentView()->addSubview(stackView_);
    // The order of these calls is the order on screen, from top to bottom.
    stackView_->addArrangedSubview(cellTitle_);
    stackView_->addArrangedSubview(npiLabel_);
    stackView_->addArrangedSubview(bcaLabel_);
    buildConstraints();
    additionalSetup();
    setupAutomationIdentifiers();
    setupForVoiceOver();
}

// Pinning all four edges lets the stack set the row's height: the three labels, two gaps of
// Vertical::small between them, and the top and bottom insets of Vertical::small.
void VTLocationDetailsTableViewCell::buildConstraints() {
    PlinthUI::constrainEdges(stackView_, UIKit::NSDirectionalRectEdge::all(), contentView(),
                             UIKit::NSLayoutRelation::equal,
                             {Spacing::Vertical::small, Spacing::Vertical::medium, Spacing::Vertical::small,
                              Spacing::Vertical::medium});
}

// Nothing in this row reacts to a tap, so touching it shows no highlight.
void VTLocationDetailsTableViewCell::additionalSetup() {
    setBackgroundColor(UIKit::UIColor::white());
    setSelectionStyle(SelectionStyle::none);
}

void VTLocationDetailsTableViewCell::setupAutomationIdentifiers() {
    cellTitle_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::cellTitleLabel));
    npiLabel_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::npiLabel));
    bcaLabel_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::bcaLabel));
}

// Each label is its own element, so the title and the two values are read out one by one.
void VTLocationDetailsTableViewCell::setupForVoiceOver() {
    cellTitle_->setIsAccessibilityElement(true);
    npiLabel_->setIsAccessibilityElement(true);
    bcaLabel_->setIsAccessibilityElement(true);
}

// Needs build() to have run, as it writes straight to the labels.
void VTLocationDetailsTableViewCell::config(const VTLocationDetailsTableViewCellProtocol& data) {
    cellTitle_->setText(data.locationDetailTitle());
    // The prefixes are literal text and are not looked up as localised strings, unlike the section
    // titles.
    npiLabel_->setText(line("NPI", data.locationNPIValue()));
    bcaLabel_->setText(line("BCA", data.locationBCAValue()));
}

// Sets the hint on the cell as a whole; the labels carry none.
void VTLocationDetailsTableViewCell::configAccessibility(const std::string& titleAccessibilityHint) {
    setAccessibilityHint(titleAccessibilityHint);
}

} // namespace VantraCore
