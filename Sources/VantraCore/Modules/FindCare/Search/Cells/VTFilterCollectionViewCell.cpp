/*
 * Lays out a label with a cancel button to its right and reports taps on that button. build makes
 * both views, wires the button and sets the constraints; config then supplies the text and the
 * position. The position lives in the view's tag, and didSelectCancelButton hands it to the
 * delegate, so config must run before a tap can mean the right filter.
 */
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionViewCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIButton.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionViewCellDelegate.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include "Foundation/String.h"

namespace VantraCore {

namespace {

// Local to this source file, as the category cell defines enums with the same names but other
// cases.
enum class AccessibilityConstants { cancelFilterAH };
enum class AutomationControl { VTFilterCollectionViewCell };

} // namespace

// Ties the case to the key under which the button's hint is looked up in build.
template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::cancelFilterAH, "CANCELFILTER_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::VTFilterCollectionViewCell, "VTFilterCollectionViewCell"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

// Must run once the cell is owned by a shared_ptr, since the button's target is taken from
// sharedFromThis.
void VTFilterCollectionViewCell::build() {
    UICollectionViewCell::build();
    filterLabel_ = IOComponent::createLabel(VantraTypography::caption().fixed(), std::nullopt,
                                            VantraColor::primary(), NSLineBreakMode::byWordWrapping, 1);
    cancelButton_ = IOComponent::createCustomButton(
        image(VTFilterCollectionViewCellAssets::cancel)->withTintColor(VantraColor::primary()));
    cancelButton_->addTarget(std::static_pointer_cast<VTFilterCollectionViewCell>(sharedFromThis()),
                             &VTFilterCollectionViewCell::didSelectCancelButton,
                             UIControl::Event::touchUpInside);
    // Both views have to be in the content view before the constraints below, because Auto Layout
    // needs a common ancestor for the views it relates.
    contentView()->addSubview(cancelButton_);
    contentView()->addSubview(filterLabel_);

    const CGFloat buttonSide = Spacing::Horizontal::medium + Spacing::Horizontal::extraExtraSmall;
    // The constant is negative because the button's trailing edge lies inside the content view's;
    // a positive one would push it out.
    PlinthUI::constrain(cancelButton_, XAxisAnchor::trailingAnchor, contentView()->trailingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::mediumSmall);
    // The button follows the label's centre and has no link to the top or bottom edge, so the
    // label alone sets the chip's height.
    PlinthUI::constrain(cancelButton_, YAxisAnchor::centerYAnchor, filterLabel_->centerYAnchor());
    PlinthUI::constrain(cancelButton_, DimensionAnchor::widthAnchor, buttonSide);
    PlinthUI::constrain(cancelButton_, DimensionAnchor::heightAnchor, buttonSide);
    const CGFloat vertical = Spacing::Vertical::small + Spacing::Vertical::extraExtraSmall;
    // Pins top and bottom only, so the two zeros for the sides have no effect; the sides are tied
    // separately below.
    PlinthUI::constrainEdges(filterLabel_, PlinthUI::EdgeSets::vertical(), nullptr, NSLayoutRelation::equal,
                             {vertical, 0, vertical, 0});
    // Together with the leading constraint below and the button's own, this forms an unbroken
    // chain from edge to edge. The chip's width is therefore the label's width plus buttonSide,
    // twice mediumSmall and once small, which is what lets the cell size itself.
    PlinthUI::constrain(filterLabel_, XAxisAnchor::trailingAnchor, cancelButton_->leadingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::small);
    PlinthUI::constrain(filterLabel_, XAxisAnchor::leadingAnchor, contentView()->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::mediumSmall);
    cancelButton_->setAccessibilityHint(localized(AccessibilityConstants::cancelFilterAH));
    // Set once here, as it doesn't depend on the filter and config has no need to restore it on
    // reuse.
    contentView()->setBackgroundColor(VantraColor::lightAccent());
}

// Tag and text are replaced together, so a reused cell doesn't keep its former position. The
// upper-casing affects the display alone; the data source's string is unchanged.
void VTFilterCollectionViewCell::config(const std::string& data, int tag) {
    setTag(tag);
    filterLabel_->setText(Foundation::String::uppercased(data));
}

void VTFilterCollectionViewCell::setupAutomationIdentifiers(const std::string& suffix) {
    setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::VTFilterCollectionViewCell, suffix));
}

// The tag is read at the moment of the tap, so the latest config decides which position is
// reported. If the bar has gone, the tap is ignored.
void VTFilterCollectionViewCell::didSelectCancelButton(UIControl* /*sender*/) {
    if (auto delegate = delegate_.lock())
        delegate->didSelectCancelButton(tag());
}

// The mask on the cell's layer clips the content view's background to the rounded corners. A
// cgColor is a fixed colour that doesn't follow later appearance changes, so taking it at each
// layout pass gives the border a chance to catch up.
void VTFilterCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    layer()->setCornerRadius(Spacing::Horizontal::small);
    layer()->setMasksToBounds(true);
    layer()->setBorderWidth(1);
    layer()->setBorderColor(VantraColor::primary()->cgColor());
}

} // namespace VantraCore
