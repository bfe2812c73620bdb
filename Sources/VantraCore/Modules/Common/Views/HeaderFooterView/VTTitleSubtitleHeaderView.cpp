/*
 * Stacks a title label over a subtitle label in a table header and fills both from a data source.
 * build() creates the stack and the labels, and configure() uses them directly, so build() must
 * have run first. Each configure() call sets text, visibility and identifier for both labels, so a
 * recycled header does not keep those of its previous section.
 */
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleSubtitleHeaderView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleSubtitleDataSource.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
enum class AutomationControl { titleLabel, subtitleLabel };
// Serves both as the left and right inset of the stack and as the last argument of
// createStackView(), so changing it affects both places.
constexpr UIKit::CGFloat sideInset = Spacing::Horizontal::large - Spacing::Horizontal::extraSmall;
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
        {AutomationControl::subtitleLabel, "subtitleLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;

void VTTitleSubtitleHeaderView::build() {
    UITableViewHeaderFooterView::build();
    stackView_ =
        IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::fill, sideInset);
    titleLabel_ = IOComponent::createLabel(VantraTypography::header4(), std::nullopt, VantraColor::dark(),
                                           NSLineBreakMode::byWordWrapping, 0);
    subtitleLabel_ = IOComponent::createLabel(VantraTypography::header5(), std::nullopt, VantraColor::dark(),
                                              NSLineBreakMode::byWordWrapping, 0);
    stackView_->addArrangedSubview(titleLabel_);
    stackView_->addArrangedSubview(subtitleLabel_);
    contentView()->addSubview(stackView_);
    PlinthUI::constrainEdges(stackView_, NSDirectionalRectEdge::all(), contentView(), NSLayoutRelation::equal,
                             {0, sideInset, Spacing::Vertical::medium, sideInset});
    contentView()->setBackgroundColor(VantraColor::white());
}

void VTTitleSubtitleHeaderView::configure(const VTTitleSubtitleDataSource& dataSource) {
    // Each value is fetched once, so a label's text and its visibility come from the same answer
    // even if the data source computes it on demand.
    const auto title = dataSource.title();
    const auto subtitle = dataSource.subtitle();
    titleLabel_->setText(title);
    subtitleLabel_->setText(subtitle);
    // A stack view gives no room to a hidden arranged subview. Only a missing value hides a label:
    // an empty string still counts as present.
    titleLabel_->setHidden(!title);
    subtitleLabel_->setHidden(!subtitle);
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, titleLabel_->text()));
    subtitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::subtitleLabel, subtitleLabel_->text()));
}

} // namespace VantraCore
