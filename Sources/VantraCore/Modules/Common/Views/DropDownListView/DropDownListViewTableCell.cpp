/*
 * Lays out one row as a horizontal stack of title and check mark above a thin divider, and fills
 * it from an item. build() creates the views and constraints once; setup() then changes only text,
 * style, visibility and accessibility, so a reused cell needs no new layout code. The check mark
 * is created on demand, whichever method asks for it first.
 */
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListViewTableCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListViewDataSource.h"
#include "VantraCore/Modules/Common/Views/SelectionRowAccessibility.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
// The unnamed namespace keeps this enum local, so another source file can have its own
// AutomationControl.
enum class AutomationControl { dropdownTitleLabel, dropdownCheckBoxImage, dropdownStackView };
// The half point in the 56.5-point row; the stack's height and the medium gaps above and below it
// make up the other 56.
constexpr UIKit::CGFloat dividerHeight = 0.5;
} // namespace

// Gives each control its identifier text. The specialization stands outside the unnamed namespace
// because it must be declared in a namespace that encloses the template.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::dropdownTitleLabel, "dropdownTitleLabel"},
        {AutomationControl::dropdownCheckBoxImage, "dropdownCheckBoxImage"},
        {AutomationControl::dropdownStackView, "dropdownStackView"},
    };
};
// Opts the enum in to accessibilityIdentifier(), which setup() calls for all three controls.
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

void DropDownListViewTableCell::build() {
    UITableViewCell::build();
    stackView_ =
        IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::fill, Spacing::Horizontal::mediumSmall);
    // Fixed: the row keeps its height at every text size.
    titleLabel_ = UIKit::make<Typorum::TypographyLabel>(VantraTypography::bodyText().fixed());
    titleLabel_->setTextColor(VantraColor::dark());
    dividerView_ = IOComponent::createView(UIColor::clear());
    dividerView_->setBackgroundColor(VantraColor::lightCoolGrey());

    stackView_->addArrangedSubview(titleLabel_);
    stackView_->addArrangedSubview(checkBoxImage());
    // Both views join the content view before any constraint is made, since constraints between
    // views need a common ancestor.
    const auto& content = contentView();
    content->addSubview(stackView_);
    content->addSubview(dividerView_);

    // Only the image has a fixed width, so the title takes the rest of the stack.
    PlinthUI::constrain(checkBoxImage(), DimensionAnchor::widthAnchor, Spacing::Horizontal::large);
    PlinthUI::constrain(stackView_, YAxisAnchor::topAnchor, content->topAnchor(), NSLayoutRelation::equal,
                        Spacing::Vertical::medium);
    PlinthUI::constrainEdges(stackView_, PlinthUI::EdgeSets::horizontal(), content, NSLayoutRelation::equal,
                             {0, Spacing::Horizontal::mediumSmall, 0, Spacing::Horizontal::mediumSmall});
    PlinthUI::constrain(stackView_, DimensionAnchor::heightAnchor, Spacing::Vertical::large);
    // Together with the stack's top and height and the divider's bottom and height, this closes
    // the vertical chain from the content's top to its bottom. The table's automatic row height is
    // computed from that chain; without a link in it, the height would be undetermined.
    PlinthUI::constrain(dividerView_, YAxisAnchor::topAnchor, stackView_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::medium);
    // The divider starts level with the title but runs on to the trailing edge, unlike the stack,
    // which is inset on both sides.
    PlinthUI::constrain(dividerView_, XAxisAnchor::leadingAnchor, content->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::mediumSmall);
    PlinthUI::constrain(dividerView_, XAxisAnchor::trailingAnchor, content->trailingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::none);
    PlinthUI::constrain(dividerView_, YAxisAnchor::bottomAnchor, content->bottomAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::none);
    PlinthUI::constrain(dividerView_, DimensionAnchor::heightAnchor, dividerHeight);

    // A tapped row gets no highlight; the check mark and the heavier title show the selection
    // instead.
    setSelectionStyle(SelectionStyle::none);
    setAccessoryType(AccessoryType::none);
    setBackgroundColor(UIColor::clear());
}

void DropDownListViewTableCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // The radius alone does not cut the picture; masking to bounds clips it to the rounded shape.
    checkBoxImage()->layer()->setCornerRadius(Spacing::Horizontal::mediumSmall);
    checkBoxImage()->layer()->setMasksToBounds(true);
}

// Creates the image view on the first call and returns the same one afterwards, so build(),
// layoutSubviews() and setup() share it.
const std::shared_ptr<UIImageView>& DropDownListViewTableCell::checkBoxImage() {
    if (!checkBoxImage_)
        checkBoxImage_ = IOComponent::createImageView(image(CommonAppImages::checked),
                                                      UIViewContentMode::scaleAspectFit, 0, true);
    return checkBoxImage_;
}

void DropDownListViewTableCell::setup(const DropDownListViewDataSource& data, bool isSelected) {
    titleLabel_->setText(data.itemText());
    // A stack view leaves a hidden arranged view out of its layout, so the title of an unselected
    // row can use that space as well.
    checkBoxImage()->setHidden(!isSelected);
    // Both styles are fixed, as in build(), because the stack's height is constant and would not
    // grow with the text.
    titleLabel_->setTypography(
        (isSelected ? VantraTypography::header5() : VantraTypography::bodyText()).fixed());
    // Read back from the label after setText(), so VoiceOver and the three identifiers all use the
    // text the row now holds. Keep it after that call, or a reused cell would carry the previous
    // item's title.
    const auto shownTitle = titleLabel_->text();
    setupSelectionRowForVoiceOver(*stackView_, shownTitle, isSelected);
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::dropdownTitleLabel, shownTitle));
    checkBoxImage()->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::dropdownCheckBoxImage, shownTitle));
    stackView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::dropdownStackView, shownTitle));
}

} // namespace VantraCore
