/*
 * Builds a section's header row and switches it between a foldable form and a fixed one. build()
 * creates the line, title and arrow, adds them and then constrains them, with the title and arrow
 * both hanging from the line. configure() sets the title and decides from the section type whether
 * the arrow and the disclosure accessory are present. The arrow's direction is separate state:
 * configure() leaves it alone, so updateArrowImage() has to be called with the current expansion.
 */
#include "VantraCore/Modules/Practitioner/Cells/VTTitleCollectionViewCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImageView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationImageAssets.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailSection.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include <numbers>

namespace VantraCore {

namespace {
// Kept local to this source file, as the other cells define an enum with the same name.
enum class AutomationControl { titleLabel };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::constrain;
using UIKit::NSLayoutAttribute;
using UIKit::NSLayoutRelation;

void VTTitleCollectionViewCell::build() {
    UICollectionViewListCell::build();
    topDividerView_ = IOComponent::createView(VantraColor::greyLight());
    arrowImageView_ = IOComponent::createImageView(image(VTNavigationImageAssets::downArrow),
                                                   UIKit::UIViewContentMode::scaleAspectFit);
    titleLabel_ = IOComponent::createLabel(VantraTypography::header5());
    // On the cell itself, not its content view, which list cells shorten for the accessory.
    addSubview(topDividerView_);
    addSubview(titleLabel_);
    // All three views must be added before buildConstraints(), which ties them to the cell and to
    // one another.
    addSubview(arrowImageView_);
    buildConstraints();
}

void VTTitleCollectionViewCell::buildConstraints() {
    buildTopDividerConstraints();
    buildTitleLabelConstraints();
    buildArrowImageViewConstraints();
}

void VTTitleCollectionViewCell::buildTopDividerConstraints() {
    constrain(topDividerView_, PlinthUI::DimensionAnchor::heightAnchor, 1);
    constrain(topDividerView_, PlinthUI::YAxisAnchor::topAnchor, topAnchor(), NSLayoutRelation::equal,
              Spacing::Vertical::none);
    // Pins only the two sides; the top and the height are already set above.
    PlinthUI::constrainEdges(topDividerView_, PlinthUI::EdgeSets::horizontal(), nullptr,
                             NSLayoutRelation::equal,
                             {0, Spacing::Horizontal::medium, 0, Spacing::Horizontal::medium});
}

// The title runs from the line down to the cell's bottom with a medium gap at each end, so the
// title's height decides the height of the row.
void VTTitleCollectionViewCell::buildTitleLabelConstraints() {
    PlinthUI::constrainBelow(titleLabel_, topDividerView_, NSLayoutRelation::equal,
                             Spacing::Vertical::medium);
    // The top edge is left out because constrainBelow() has already placed it. The leading inset
    // is extraSmall deeper than the line's, so the title starts slightly further in.
    PlinthUI::constrainEdges(titleLabel_, PlinthUI::EdgeSets::notTop(), nullptr, NSLayoutRelation::equal,
                             {0, Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall,
                              Spacing::Vertical::medium, Spacing::Horizontal::medium});
}

// Only the top and the trailing edge are fixed here; the size is left to the arrow image itself.
void VTTitleCollectionViewCell::buildArrowImageViewConstraints() {
    PlinthUI::constrainBelow(arrowImageView_, topDividerView_, NSLayoutRelation::equal,
                             Spacing::Vertical::medium);
    constrain(arrowImageView_, PlinthUI::XAxisAnchor::trailingAnchor, trailingAnchor(),
              NSLayoutRelation::equal, -(Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall));
}

// Handles reuse in both directions, since a cell may have shown the other kind of header before.
void VTTitleCollectionViewCell::configure(const VTPractitionerDetailSection& headerItem) {
    titleLabel_->setText(headerItem.title);
    if (headerItem.sectionType == VTPractitionerDetailSectionType::locations) {
        arrowImageView_->setHidden(true);
        // A cell that showed the about header before must not fold the locations.
        setAccessories({});
        return;
    }
    // Undoes the hiding done for a locations header this cell may have shown earlier.
    arrowImageView_->setHidden(false);
    UIKit::UICellAccessory::OutlineDisclosureOptions options;
    options.style = UIKit::UICellAccessory::OutlineDisclosureStyle::header;
    options.tintColor = UIKit::UIColor::clear();
    setAccessories(
        {UIKit::UICellAccessory::outlineDisclosure(UIKit::UICellAccessory::DisplayedState::always, options)});
}

// Sets an absolute transform and does not add to the current one, so repeated calls are harmless:
// two calls with false leave the arrow at 180 degrees, not 360.
void VTTitleCollectionViewCell::updateArrowImage(bool isExpanded) {
    arrowImageView_->setTransform(isExpanded ? UIKit::CGAffineTransform::identity()
                                             : UIKit::CGAffineTransform::makeRotation(std::numbers::pi));
}

// There is one identifier, for the title; the line and the arrow get none.
void VTTitleCollectionViewCell::setupAutomationIdentifiers(const std::string& suffix) {
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, suffix));
}

} // namespace VantraCore
