/*
 * Builds a photo above a two-line text stack from a fixed look, then accepts content and an index
 * separately. The look decides sizes, corners, insets and line breaking once, in build(), which
 * has to run before the card is filled or indexed. Content goes straight to the three views, while
 * the index drives the identifiers and refreshes the photo's VoiceOver label. That label is taken
 * from the name on show, so content comes first and the index second.
 */
#include "VantraCore/Modules/Common/Views/Cards/PhotoCardView.h"

#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/Cards/CardStrip.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

namespace VantraCore {

namespace {
enum class AutomationControl { imageView, nameLabel, specializationLabel, addressLabel };
} // namespace

// These strings become the first part of the identifiers, so changing one changes what UI
// automation has to look for.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::imageView, "imageView"},
        {AutomationControl::nameLabel, "nameLabel"},
        {AutomationControl::specializationLabel, "specializationLabel"},
        {AutomationControl::addressLabel, "addressLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

// The order matters: the views exist before they are added, they share an ancestor before
// constraints join them, and the last two steps work on finished views. At this point the index is
// 0 and the name is empty.
void PhotoCardView::build() {
    UIView::build();
    imageView_ =
        IOComponent::createImageView(image(CommonAppImages::imagePlaceholder),
                                     UIKit::UIViewContentMode::scaleAspectFill, look_.photoCornerRadius);
    imageView_->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    // In UIKit's coordinates the smallest y is the top edge, so these two flags are the top left
    // and top right corners. The bottom corners stay square where the photo meets the text.
    if (look_.onlyTopCornersRounded)
        imageView_->layer()->setMaskedCorners(UIKit::CACornerMask::layerMinXMinYCorner |
                                              UIKit::CACornerMask::layerMaxXMinYCorner);
    stackView_ = IOComponent::createStackView(
        UIKit::NSLayoutConstraintAxis::vertical, UIKit::UIStackView::Distribution::fill,
        UIKit::UIStackView::Alignment::fill, Spacing::Vertical::extraExtraSmall);
    // The fixed style keeps the text from growing with Dynamic Type, and the name is held to one
    // line, so a long one is cut as the look's line break mode says.
    nameLabel_ = IOComponent::createLabel(VantraTypography::header5().fixed(), std::nullopt,
                                          VantraColor::dark(), look_.nameLineBreakMode, 1);
    subtitleLabel_ =
        IOComponent::createLabel(VantraTypography::bodyText().fixed(), std::nullopt, VantraColor::greyDark(),
                                 look_.subtitleLineBreakMode, look_.subtitleLines);
    buildViewHierarchy();
    buildConstraints();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void PhotoCardView::buildViewHierarchy() {
    addSubview(imageView_);
    stackView_->addArrangedSubview(nameLabel_);
    stackView_->addArrangedSubview(subtitleLabel_);
    addSubview(stackView_);
}

// The photo is pinned to both sides and has a fixed width, so the card becomes exactly as wide as
// the photo. Vertically, the photo's height, the gap, the text stack and the bottom inset add up
// to the card's height. This lets the card size itself without an outer height.
void PhotoCardView::buildConstraints() {
    using PlinthUI::DimensionAnchor;
    PlinthUI::constrainEdges(imageView_, PlinthUI::EdgeSets::notBottom());
    PlinthUI::constrain(imageView_, DimensionAnchor::heightAnchor, look_.photoSize.height);
    PlinthUI::constrain(imageView_, DimensionAnchor::widthAnchor, look_.photoSize.width);
    PlinthUI::constrainBelow(stackView_, imageView_, UIKit::NSLayoutRelation::equal,
                             Spacing::Vertical::medium);
    // The top is left out because the stack already hangs from the photo, so only the side and
    // bottom values of the text insets count.
    PlinthUI::constrainEdges(stackView_, PlinthUI::EdgeSets::notTop(), nullptr,
                             UIKit::NSLayoutRelation::equal, look_.textInsets);
}

// Both kinds of card use the same subtitle label, and only its identifier tells them apart: at
// index 4 an address card gives "addressLabel-4" and the other kind "specializationLabel-4".
void PhotoCardView::setupAutomationIdentifiers() {
    const std::string suffix = std::to_string(index_);
    imageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::imageView, suffix));
    nameLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::nameLabel, suffix));
    subtitleLabel_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(
        look_.subtitle == Look::Subtitle::address ? AutomationControl::addressLabel
                                                  : AutomationControl::specializationLabel,
        suffix));
}

void PhotoCardView::setupForVoiceover() {
    CardStrip::setupCardForVoiceover(*this, *imageView_, *nameLabel_,
                                     {imageView_, nameLabel_, subtitleLabel_});
}

// Everything is set again even when the index is unchanged, because a reused card may show a new
// name under its old index and the photo's label has to pick that name up.
void PhotoCardView::setIndex(std::int64_t index) {
    index_ = index;
    setupAutomationIdentifiers();
    setupForVoiceover();
}

// Replaces all three parts, so a reused card keeps no text from its previous item. The photo's
// VoiceOver label is not touched here; a call to setIndex afterwards brings it in line with the
// new name.
void PhotoCardView::show(const std::string& imageURL, const std::string& name, const std::string& subtitle) {
    setImage(*imageView_, imageURL, image(CommonAppImages::imagePlaceholder));
    nameLabel_->setText(name);
    subtitleLabel_->setText(subtitle);
}

} // namespace VantraCore
