/*
 * Shows up to two title and value pairs side by side by nesting two vertical stacks in a
 * horizontal one. build() creates the stacks and labels and then calls setup(), which pins the
 * outer stack and fills the inner ones. After that, configure() only changes texts, visibility and
 * style, and the stacks close up around hidden labels without any constraint being touched.
 * configure() and setupAutomationIdentifiers() use the labels directly, so they must come after
 * build().
 */
#include "VantraCore/Modules/Practitioner/Cells/VTPrimaryCollectionViewCell.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailSectionItem.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
// Private to this source file, since the sibling cells declare an enum of the same name with other
// members.
enum class AutomationControl {
    primaryTitleLabel,
    primaryDescriptionLabel,
    secondaryTitleLabel,
    secondaryDescriptionLabel
};

// Treats a missing text and an empty one alike: nullopt and "" both give true, "English" gives
// false. The first test also protects the dereference in the second.
bool isEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}
} // namespace

// Gives each label the base name of its identifier; a new enumerator needs an entry here as well.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::primaryTitleLabel, "primaryTitleLabel"},
        {AutomationControl::primaryDescriptionLabel, "primaryDescriptionLabel"},
        {AutomationControl::secondaryTitleLabel, "secondaryTitleLabel"},
        {AutomationControl::secondaryDescriptionLabel, "secondaryDescriptionLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using UIKit::NSLayoutConstraintAxis;
using UIKit::UIStackView;

void VTPrimaryCollectionViewCell::build() {
    UICollectionViewCell::build();
    // The three stacks differ only in their axis. The gap is the small vertical spacing in each,
    // so in the horizontal stack it is also the distance between the two columns.
    auto stack = [](NSLayoutConstraintAxis axis) {
        return IOComponent::createStackView(axis, UIStackView::Distribution::fill,
                                            UIStackView::Alignment::fill, Spacing::Vertical::small);
    };
    stackView_ = stack(NSLayoutConstraintAxis::horizontal);
    primarystackView_ = stack(NSLayoutConstraintAxis::vertical);
    secondarystackView_ = stack(NSLayoutConstraintAxis::vertical);
    primaryTitleLabel_ =
        IOComponent::createLabel(VantraTypography::header5(), std::nullopt, VantraColor::coolGrey());
    primaryDescriptionLabel_ = IOComponent::createLabel(VantraTypography::bodyText());
    secondaryTitleLabel_ =
        IOComponent::createLabel(VantraTypography::header5(), std::nullopt, VantraColor::coolGrey());
    secondaryDescriptionLabel_ = IOComponent::createLabel(VantraTypography::bodyText());
    // Comes last because it places the stacks and labels created above.
    setup();
}

void VTPrimaryCollectionViewCell::setup() {
    contentView()->addSubview(stackView_);
    const auto vertical = Spacing::Vertical::medium;
    const auto horizontal = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    // Positive outsets would push the stack beyond the edges, so the negated values act as margins
    // inside them.
    PlinthUI::constrainEdgesWithOutsets(stackView_, UIKit::NSDirectionalRectEdge::all(), nullptr,
                                        UIKit::NSLayoutRelation::equal,
                                        {-vertical, -horizontal, -vertical, -horizontal});
    primarystackView_->addArrangedSubview(primaryTitleLabel_);
    primarystackView_->addArrangedSubview(primaryDescriptionLabel_);
    secondarystackView_->addArrangedSubview(secondaryTitleLabel_);
    secondarystackView_->addArrangedSubview(secondaryDescriptionLabel_);
    // The primary column is added first and therefore leads the row.
    stackView_->addArrangedSubview(primarystackView_);
    stackView_->addArrangedSubview(secondarystackView_);
}

// Both branches set colour and typography, so a cell reused for a plain row loses the look of a
// tappable one.
void VTPrimaryCollectionViewCell::styleDescription(Typorum::TypographyLabel& label,
                                                   bool isDescriptionTapable) {
    label.setTextColor(isDescriptionTapable ? VantraColor::primary() : VantraColor::dark());
    label.setTypography(isDescriptionTapable ? VantraTypography::buttonText() : VantraTypography::bodyText());
}

// Sets the text, visibility and value style of all four labels on each call, whether or not the
// item has a second pair, so nothing from an earlier item stays behind.
void VTPrimaryCollectionViewCell::configure(const VTPractitionerDetailSectionItem& item) {
    // An item without an alignment gets left. The choice applies to the two values; the titles are
    // not realigned.
    const auto alignment = item.alignment.value_or(UIKit::NSTextAlignment::left);
    primaryTitleLabel_->setText(item.title);
    primaryDescriptionLabel_->setText(item.description);
    primaryDescriptionLabel_->setTextAlignment(alignment);
    // A stack view leaves hidden arranged subviews out of its layout, so an empty title takes up
    // neither a line nor the spacing next to it.
    primaryTitleLabel_->setHidden(item.title.empty());
    primaryDescriptionLabel_->setHidden(item.description.empty());
    styleDescription(*primaryDescriptionLabel_, item.isDescriptionTapable);

    secondaryTitleLabel_->setText(item.secondaryTitle);
    secondaryDescriptionLabel_->setText(item.secondaryDescription);
    secondaryDescriptionLabel_->setTextAlignment(alignment);
    // The secondary texts are optional, unlike the primary ones, hence the helper in place of a
    // plain empty() test.
    secondaryTitleLabel_->setHidden(isEmpty(item.secondaryTitle));
    secondaryDescriptionLabel_->setHidden(isEmpty(item.secondaryDescription));
    // One flag covers the whole item, so both values are styled as tappable or neither is.
    styleDescription(*secondaryDescriptionLabel_, item.isDescriptionTapable);
}

// Identifiers belong to the labels and not to their contents, so a label hidden by configure()
// still has one.
void VTPrimaryCollectionViewCell::setupAutomationIdentifiers(const std::string& suffix) {
    primaryTitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::primaryTitleLabel, suffix));
    primaryDescriptionLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::primaryDescriptionLabel, suffix));
    secondaryTitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::secondaryTitleLabel, suffix));
    secondaryDescriptionLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::secondaryDescriptionLabel, suffix));
}

} // namespace VantraCore
