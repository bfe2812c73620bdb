/*
 * Lays out and fills a list row with a square picture on the left, a name over an address beside
 * it, and a thin line below. build() creates the views and runs the three private steps in order:
 * hierarchy, constraints, then the cell's own styling. configData() then writes one section item
 * into those views and passes the same item on for the spoken description. Automation identifiers
 * are set separately and depend only on the suffix. The filling methods dereference the views
 * without a check, so build() must have run first.
 */
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerLocationCollectionViewCell.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailAccessibility.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailSectionItem.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

namespace {
// The unnamed namespace keeps this enum a type of its own. The other cells use the same enum name
// with different members, and their RawValues specialisations would clash if the name were shared.
enum class AutomationControl { locationImageView, locationNameLabel, locationAddressLabel };
} // namespace

// Each entry's string is the base name of one view's identifier, so automated tests that look
// views up by these names depend on the spelling.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::locationImageView, "locationImageView"},
        {AutomationControl::locationNameLabel, "locationNameLabel"},
        {AutomationControl::locationAddressLabel, "locationAddressLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::constrain;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;
using UIKit::NSLayoutRelation;

// The base class builds first, since the code below relies on the content view and its frame.
void VTPractitionerLocationCollectionViewCell::build() {
    UICollectionViewCell::build();
    locationImageView_ = UIKit::make<UIKit::UIImageView>();
    locationImageView_->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
    locationImageView_->setBackgroundColor(VantraColor::greyLight());
    // Aspect fill lets a picture spill over its frame when the proportions differ, so it has to be
    // clipped. The same clipping makes the rounded corners show on the picture.
    locationImageView_->layer()->setMasksToBounds(true);
    // The radius is 3% of the width at this moment, for example 11.25 points for a content view
    // 375 points wide. It is not recomputed if the cell is resized later.
    locationImageView_->layer()->setCornerRadius(0.03 * contentView()->frame().width());
    stackView_ = IOComponent::createStackView(UIKit::NSLayoutConstraintAxis::vertical,
                                              UIKit::UIStackView::Distribution::fill,
                                              UIKit::UIStackView::Alignment::fill, Spacing::Vertical::none);
    locationNameLabel_ = IOComponent::createLabel(VantraTypography::bodyText());
    locationAddressLabel_ =
        IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::greyDark());
    bottomDividerView_ = IOComponent::createView(VantraColor::greyLight());
    // The views have to be in the hierarchy before they are constrained, because Auto Layout needs
    // a common ancestor for the two sides of a constraint.
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
}

void VTPractitionerLocationCollectionViewCell::buildHeirarchy() {
    contentView()->addSubview(locationImageView_);
    contentView()->addSubview(stackView_);
    // The order of these two calls puts the name above the address.
    stackView_->addArrangedSubview(locationNameLabel_);
    stackView_->addArrangedSubview(locationAddressLabel_);
    contentView()->addSubview(bottomDividerView_);
}

void VTPractitionerLocationCollectionViewCell::buildConstraints() {
    const auto& content = contentView();
    const auto safeArea = content->safeAreaLayoutGuide();
    // Used for the picture's leading edge and for both ends of the divider, so picture and line
    // start at the same x when the safe area has no side inset.
    const auto inset = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    // The picture's side is fixed from the width the cell was made at; the row's height comes
    // from the text column, the picture's bottom is tied to nothing.
    const auto side = 0.17 * content->frame().width();
    constrain(locationImageView_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(),
              NSLayoutRelation::equal, inset);
    constrain(locationImageView_, YAxisAnchor::topAnchor, safeArea->topAnchor(), NSLayoutRelation::equal,
              Spacing::Vertical::small);
    // Width and height take the same constant, which keeps the picture square: a content width of
    // 375 gives 0.17 * 375 = 63.75 points a side.
    constrain(locationImageView_, DimensionAnchor::widthAnchor, side);
    constrain(locationImageView_, DimensionAnchor::heightAnchor, side);

    PlinthUI::constrainAfter(stackView_, locationImageView_, NSLayoutRelation::equal,
                             Spacing::Horizontal::medium);
    // The text column starts level with the picture's top, so it also takes over the small gap
    // below the safe area without naming it again.
    constrain(stackView_, YAxisAnchor::topAnchor, locationImageView_->topAnchor());
    // Trailing constants count towards the trailing side, so a negative value pulls the edge
    // inwards.
    constrain(stackView_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(), NSLayoutRelation::equal,
              -Spacing::Horizontal::medium);

    constrain(bottomDividerView_, DimensionAnchor::heightAnchor, 1);
    PlinthUI::constrainBelow(bottomDividerView_, stackView_, NSLayoutRelation::equal,
                             Spacing::Vertical::mediumSmall);
    constrain(bottomDividerView_, XAxisAnchor::leadingAnchor, content->leadingAnchor(),
              NSLayoutRelation::equal, inset);
    constrain(bottomDividerView_, XAxisAnchor::trailingAnchor, content->trailingAnchor(),
              NSLayoutRelation::equal, -inset);
    // Closes the vertical chain from the top of the safe area through the text column and the
    // divider to the content's bottom. Without this link the text could not determine the row's
    // height.
    constrain(bottomDividerView_, YAxisAnchor::bottomAnchor, content->bottomAnchor(), NSLayoutRelation::equal,
              -Spacing::Vertical::extraSmall);
}

void VTPractitionerLocationCollectionViewCell::additionalSetup() {
    setBackgroundColor(UIKit::UIColor::clear());
}

// Writes both texts, the picture and the spoken text on each call, so a reused cell does not keep
// the previous location's values. It may be called again for the same cell.
void VTPractitionerLocationCollectionViewCell::configData(const VTPractitionerDetailSectionItem& data) {
    locationNameLabel_->setText(data.title);
    locationAddressLabel_->setText(data.description);
    setImage(*locationImageView_, data.imageURL, image(CommonAppImages::imagePlaceholder));
    setupForVoiceOver(data);
}

void VTPractitionerLocationCollectionViewCell::setupForVoiceOver(
    const VTPractitionerDetailSectionItem& data) {
    // As an accessibility element itself, the content view hides its subviews from VoiceOver, so
    // the picture, name and address are not separate stops.
    const auto& content = contentView();
    content->setIsAccessibilityElement(true);
    content->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    // The arguments are filled in by position, so a translated format has to keep the title and
    // the description apart in this order.
    content->setAccessibilityLabel(Foundation::String::format(
        localized(VTPractitionerDetailAccessibility::locatioDetailsAL), {data.title, data.description}));
    content->setAccessibilityHint(localized(VTPractitionerDetailAccessibility::locatioDetailsAH));
}

// The suffix is shared by the three identifiers of a row; callers need a different one for each
// row if the rows are to be told apart.
void VTPractitionerLocationCollectionViewCell::setupAutomationIdentifiers(const std::string& suffix) {
    locationImageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::locationImageView, suffix));
    locationNameLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::locationNameLabel, suffix));
    locationAddressLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::locationAddressLabel, suffix));
}

} // namespace VantraCore
