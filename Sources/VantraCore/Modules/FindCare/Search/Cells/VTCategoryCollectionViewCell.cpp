/*
 * Builds a chip from a single label whose constraints give the cell its size, then colours it by
 * selection. build creates the label, so it must run before config, which fills it in and may run
 * again on reuse. The capsule shape is set at layout time, when the height is known.
 */
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionViewCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {

// The unnamed namespace makes these types local to this source file, so the filter cell can use
// the same enum names for different cases without a clash.
enum class AccessibilityConstants { viewResultsAH };
enum class AutomationControl { VTCategoryCollectionViewCell };

} // namespace

// Stands outside the unnamed namespace because a template specialisation must be declared in a
// namespace that encloses the primary template.
template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::viewResultsAH, "VIEW_RESULTS_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::VTCategoryCollectionViewCell, "VTCategoryCollectionViewCell"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;

void VTCategoryCollectionViewCell::build() {
    UICollectionViewCell::build();
    // The limit of 1 keeps the text on a single line, so a longer category widens the chip instead
    // of making it taller.
    titleLabel_ = IOComponent::createLabel(VantraTypography::buttonText().fixed(), std::nullopt,
                                           VantraColor::dark(), NSLineBreakMode::byWordWrapping, 1);
    contentView()->addSubview(titleLabel_);
    const CGFloat vertical = Spacing::Vertical::small + Spacing::Vertical::extraExtraSmall;
    // Pinning all four edges makes the chip's size follow its text: label height plus twice
    // vertical, label width plus twice the medium spacing.
    PlinthUI::constrainEdges(titleLabel_, NSDirectionalRectEdge::all(), nullptr, NSLayoutRelation::equal,
                             {vertical, Spacing::Horizontal::medium, vertical, Spacing::Horizontal::medium});
}

// Text and background colours must change together; white text left on a white background would be
// unreadable.
void VTCategoryCollectionViewCell::config(const std::string& with, bool isSelected) {
    titleLabel_->setText(with);
    titleLabel_->setTextColor(isSelected ? VantraColor::white() : VantraColor::dark());
    setBackgroundColor(isSelected ? VantraColor::primary() : VantraColor::white());
    setupForVoiceOver();
}

void VTCategoryCollectionViewCell::setupForVoiceOver() {
    // Assigning the traits replaces the label's default static-text trait, so VoiceOver announces
    // it as a button.
    titleLabel_->setAccessibilityTraits(UIAccessibilityTraits::button);
    titleLabel_->setAccessibilityHint(localized(AccessibilityConstants::viewResultsAH));
}

// The identifier goes on the cell, while the VoiceOver trait and hint sit on the label inside it.
void VTCategoryCollectionViewCell::setupAutomationIdentifiers(const std::string& suffix) {
    setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::VTCategoryCollectionViewCell, suffix));
}

void VTCategoryCollectionViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    // Half the height rounds the ends fully: a chip 36 points high gets a radius of 18. It is
    // recomputed at each layout pass because self-sizing can change the height.
    layer()->setCornerRadius(frame().size.height / 2);
    layer()->setMasksToBounds(true);
}

} // namespace VantraCore
