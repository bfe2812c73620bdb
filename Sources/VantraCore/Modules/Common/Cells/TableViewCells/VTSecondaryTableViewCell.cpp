/*
 * Builds a row with a title over a description and offers two ways to fill it. configData
 * capitalizes the title and makes the whole row one spoken card; configure shows the title as
 * given and lets VoiceOver visit the two labels separately. Both set the texts first, and the
 * card's spoken label is read back from the labels. build() has to run before either, and it
 * creates the views before it arranges and constrains them.
 */
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTSecondaryTableViewCell.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/ListCellLayout.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {

enum class AccessibilityConstants { secondaryTableViewAL, secondaryTableViewAH };
enum class AutomationControl { secondaryTitleLabel, secondaryDescriptionLabel };

} // namespace

// Keys for the card's spoken label and hint, which only the configData path uses.
template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::secondaryTableViewAL, "LOCATIONS_CARD_AL"},
        {AccessibilityConstants::secondaryTableViewAH, "LOCATIONS_CARD_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::secondaryTitleLabel, "secondaryTitleLabel"},
        {AutomationControl::secondaryDescriptionLabel, "secondaryDescriptionLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTSecondaryTableViewCell::build() {
    UITableViewCell::build();
    stackView_ = IOComponent::createStackView(UIKit::NSLayoutConstraintAxis::vertical,
                                              UIKit::UIStackView::Distribution::fill,
                                              UIKit::UIStackView::Alignment::fill, Spacing::Vertical::none);
    secondaryTitleLabel_ =
        IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::dark());
    secondaryDescriptionLabel_ =
        IOComponent::createLabel(VantraTypography::tag().regular(), std::nullopt, VantraColor::coolGrey());
    cellSeperator_ = IOComponent::createView(VantraColor::lightCoolGrey());
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
}

// The flag has no effect on the row. Capitalizing raises the first letter of each word and lowers
// the others, so "main street CLINIC" is shown as "Main Street Clinic".
void VTSecondaryTableViewCell::configData(const VTSecondaryCellProtocol& data, bool /*isFromSearch*/) {
    secondaryTitleLabel_->setText(Foundation::String::capitalized(data.title()));
    secondaryDescriptionLabel_->setText(data.subTitle());
    setupForVoiceOverCard();
}

void VTSecondaryTableViewCell::configure(const VTSecondaryTableViewCellItem& item) {
    secondaryTitleLabel_->setText(item.title);
    secondaryDescriptionLabel_->setText(item.value);
    setupForVoiceOver();
}

// Call it after the texts are set, since it formats what the labels hold at that moment, including
// the capitalized title. A label without text contributes an empty string, so the format still
// gets its two arguments.
void VTSecondaryTableViewCell::setupForVoiceOverCard() {
    setIsAccessibilityElement(true);
    setAccessibilityLabel(Foundation::String::format(
        localized(AccessibilityConstants::secondaryTableViewAL),
        {secondaryTitleLabel_->text().value_or(""), secondaryDescriptionLabel_->text().value_or("")}));
    setAccessibilityHint(localized(AccessibilityConstants::secondaryTableViewAH));
}

// Here the labels are the elements and the cell is their container. The order of the list is the
// order in which VoiceOver moves through them, title before description.
void VTSecondaryTableViewCell::setupForVoiceOver() {
    secondaryTitleLabel_->setIsAccessibilityElement(true);
    secondaryDescriptionLabel_->setIsAccessibilityElement(true);
    setAccessibilityElements(
        std::vector<std::shared_ptr<UIKit::UIView>>{secondaryTitleLabel_, secondaryDescriptionLabel_});
}

// The identifiers go on the labels and not on the cell, so a test can read each text: the suffix
// "2" gives "secondaryTitleLabel-2" and "secondaryDescriptionLabel-2".
void VTSecondaryTableViewCell::setupAutomationIdentifiers(const std::string& suffix) {
    secondaryTitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::secondaryTitleLabel, suffix));
    secondaryDescriptionLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::secondaryDescriptionLabel, suffix));
}

void VTSecondaryTableViewCell::buildHeirarchy() {
    contentView()->addSubview(stackView_);
    stackView_->addArrangedSubview(secondaryTitleLabel_);
    stackView_->addArrangedSubview(secondaryDescriptionLabel_);
    contentView()->addSubview(cellSeperator_);
}

void VTSecondaryTableViewCell::buildConstraints() {
    // These are outsets, so the negative value moves the stack inwards at top and bottom; a
    // positive one would push it past the content view. Pinned on all edges, the stack lets the
    // height of its two labels decide the height of a self-sizing row.
    PlinthUI::constrainEdgesWithOutsets(
        stackView_, UIKit::NSDirectionalRectEdge::all(), nullptr, UIKit::NSLayoutRelation::equal,
        PlinthUI::DirectionalInsets::topAndBottom(-Spacing::Vertical::medium, Spacing::Horizontal::none));
    // Passing the stack and not a label keeps the line as wide as the whole text column.
    constrainListCellSeparator(cellSeperator_, stackView_, *this);
}

void VTSecondaryTableViewCell::additionalSetup() {
    applyListCellLook(*this);
}

} // namespace VantraCore
