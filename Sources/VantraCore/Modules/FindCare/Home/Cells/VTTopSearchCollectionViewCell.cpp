/*
 * Draws a tile as a background image view filling the cell with a text label along its bottom, and
 * presents it to VoiceOver as a single element. build() makes the views once, and config() then
 * runs for each text shown, resetting the tile's look before it sets the label and the spoken text
 * from the same string. Rounding is applied separately, on each layout pass.
 */
#include "VantraCore/Modules/FindCare/Home/Cells/VTTopSearchCollectionViewCell.h"

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {

enum class AccessibilityConstants { viewResultsAH };
enum class AutomationControl { topSearchCollectionViewCell };

// Handed to the label as its maximum scale factor: at 1.6, a 10-point size would stop growing at
// 16.
constexpr UIKit::CGFloat maximumTextScale = 1.6;

} // namespace

template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::viewResultsAH, "VIEW_RESULTS_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::topSearchCollectionViewCell, "topSearchCollectionViewCell"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;

void VTTopSearchCollectionViewCell::build() {
    UICollectionViewCell::build();
    cellImageView_ = UIKit::make<UIImageView>();
    cellImageView_->setContentMode(UIViewContentMode::scaleAspectFill);
    cellImageView_->setBackgroundColor(VantraColor::greyLight());
    cellLabel_ = IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::dark());
    cellLabel_->setMaximumScaleFactor(maximumTextScale);
    contentView()->addSubview(cellImageView_);
    // The label is a child of the image view, so it is drawn above that view's grey background.
    cellImageView_->addSubview(cellLabel_);
    PlinthUI::constrainEdges(cellImageView_);
    // The top edge is left free, so the label keeps its own height and taller text grows upward
    // from the bottom inset.
    PlinthUI::constrainEdges(cellLabel_, PlinthUI::EdgeSets::notTop(), cellImageView_,
                             NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Vertical::mediumSmall));
    contentView()->setBackgroundColor(VantraColor::greyLight());
}

// Needs build() first, since the label is null before it. The automation identifier is not touched
// here and needs its own call when a tile is reused.
void VTTopSearchCollectionViewCell::config(const std::string& data) {
    contentView()->layer()->setBorderWidth(0);
    contentView()->layer()->setBorderColor(UIColor::clear()->cgColor());
    setTransform({});
    cellLabel_->setText(data);
    setupForVoiceOver(data);
}

void VTTopSearchCollectionViewCell::setupForVoiceOver(const std::string& data) {
    // Makes the whole tile one element, which hides the inner label from VoiceOver; the text
    // therefore has to be set on the tile itself.
    setIsAccessibilityElement(true);
    setAccessibilityLabel(data);
    setAccessibilityHint(localized(AccessibilityConstants::viewResultsAH));
}

void VTTopSearchCollectionViewCell::setupAutomationIdentifiers(const std::string& suffix) {
    setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::topSearchCollectionViewCell, suffix));
}

void VTTopSearchCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    // The image view covers the content view edge to edge, so without clipping its square corners
    // would paint over the rounded ones.
    contentView()->layer()->setMasksToBounds(true);
    contentView()->layer()->setCornerRadius(Spacing::Vertical::small);
}

} // namespace VantraCore
