/*
 * Lays out an icon and a label side by side in a horizontal stack that fills the view. build
 * creates the subviews before it nests and constrains them, and configure and setIndex dereference
 * those subviews, so build has to run first. Content and identifiers travel separately: configure
 * replaces the image and text, while setIndex stores the index and re-tags both subviews.
 */
#include "VantraCore/Modules/FindCare/Common/VTIconTitleView.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentList/AppointmentImages.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

namespace VantraCore {

namespace {
enum class AutomationControl { titleLabel, iconView };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
        {AutomationControl::iconView, "iconView"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTIconTitleView::build() {
    UIView::build();
    // The calendar is only a starting image; configure replaces it, and passing no image there
    // clears it.
    iconView_ = IOComponent::createImageView(image(AppointmentImages::calendar), UIKit::UIViewContentMode::scaleToFill);
    titleLabel_ = IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::greyDark());
    stackView_ = IOComponent::createStackView(UIKit::NSLayoutConstraintAxis::horizontal,
                                              UIKit::UIStackView::Distribution::fill,
                                              UIKit::UIStackView::Alignment::center, Spacing::Horizontal::medium);
    buildHeirarchy();
    // Runs after the hierarchy is built, because Auto Layout can only relate views that already
    // share an ancestor.
    buildConstraints();
}

void VTIconTitleView::buildHeirarchy() {
    stackView_->addArrangedSubview(iconView_);
    stackView_->addArrangedSubview(titleLabel_);
    addSubview(stackView_);
}

void VTIconTitleView::buildConstraints() {
    PlinthUI::constrainEdges(stackView_);
    PlinthUI::constrain(iconView_, PlinthUI::DimensionAnchor::heightAnchor, Spacing::Vertical::large);
    // Width takes the same vertical spacing as height, which keeps the icon square at 24 points.
    // With scaleToFill, an image of other proportions is stretched to that square.
    PlinthUI::constrain(iconView_, PlinthUI::DimensionAnchor::widthAnchor, Spacing::Vertical::large);
}

void VTIconTitleView::configure(std::shared_ptr<UIKit::UIImage> image, std::optional<std::string> title) {
    iconView_->setImage(std::move(image));
    titleLabel_->setText(std::move(title));
}

void VTIconTitleView::setIndex(std::string index) {
    // Stored before the identifiers are rebuilt from it: index "2" gives "titleLabel-2" and
    // "iconView-2".
    index_ = std::move(index);
    setupAutomationIdentifiers();
}

void VTIconTitleView::setupAutomationIdentifiers() {
    titleLabel_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, index_));
    iconView_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::iconView, index_));
}

} // namespace VantraCore
