/*
 * Shows one wrapping title in a table header, together with its identifier and spoken label. The
 * label is created on first use, so setTitleTypography() and config() may run before build(),
 * which then adds that same label. Style and text are set separately, so either can change without
 * the other.
 */
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleHeaderView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
enum class AutomationControl { titleLabel };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;

VTTitleHeaderView::VTTitleHeaderView(std::string reuseIdentifier)
    : UITableViewHeaderFooterView(std::move(reuseIdentifier)), titleTypography_(VantraTypography::header5()) {
}

void VTTitleHeaderView::build() {
    UITableViewHeaderFooterView::build();
    contentView()->addSubview(title());
    PlinthUI::constrainEdges(title(), NSDirectionalRectEdge::all(), contentView(), NSLayoutRelation::equal,
                             {Spacing::Vertical::small, 0, Spacing::Vertical::small, 0});
    contentView()->setBackgroundColor(VantraColor::white());
}

const std::shared_ptr<Typorum::TypographyLabel>& VTTitleHeaderView::title() {
    // Starts with the same header5 style that the constructor stores in titleTypography_; the two
    // must match, or titleTypography() would report a style the label does not have.
    if (!title_)
        title_ = IOComponent::createLabel(VantraTypography::header5(), std::nullopt, VantraColor::dark(),
                                          NSLineBreakMode::byWordWrapping, 0);
    return title_;
}

void VTTitleHeaderView::setTitleTypography(Typorum::Typography typography) {
    titleTypography_ = std::move(typography);
    // Passes the member because the parameter has just been moved from.
    title()->setTypography(titleTypography_);
}

void VTTitleHeaderView::config(const std::string& data, const std::string& accessibilityLabel) {
    title()->setText(data);
    const std::string shown = title()->text().value_or("");
    title()->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, shown));
    // Joins the strings as they are: "Results: " and "Doctors" give "Results: Doctors", so a
    // caller wanting a gap must include it.
    title()->setAccessibilityLabel(accessibilityLabel + shown);
}

} // namespace VantraCore
