/*
 * Shows one label that is created on first use. build, config and setTitleTypography all reach it
 * through title(), so none of them depends on another having created it. A label handed to
 * setTitle before build is the one that gets laid out.
 */
#include "VantraCore/Modules/FindCare/Common/VTTitleView.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
// The unnamed namespace makes this a distinct type in each source file, so the specialisations
// below do not clash with those for the same-named enum of the icon row.
enum class AutomationControl { titleLabel };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;

VTTitleView::VTTitleView(CGRect frame) : UIView(frame), titleTypography_(VantraTypography::header2()) {}

const std::shared_ptr<Typorum::TypographyLabel>& VTTitleView::title() {
    // Only a missing label is created; one supplied through setTitle is kept with its own style.
    if (!title_)
        title_ = IOComponent::createLabel(titleTypography_);
    return title_;
}

void VTTitleView::setTitleTypography(Typorum::Typography typography) {
    // Stored first, because title() may create the label on the next line and reads this field to
    // style it.
    titleTypography_ = std::move(typography);
    title()->setTypography(titleTypography_);
}

void VTTitleView::build() {
    UIView::build();
    addSubview(title());
    // Insets run top, leading, bottom, trailing. Each of the three calls names the edges it pins,
    // so the zeros in the other slots place nothing.
    PlinthUI::constrainEdges(title(), PlinthUI::EdgeSets::horizontal(), nullptr, NSLayoutRelation::equal,
                             {0, Spacing::Horizontal::medium, 0, Spacing::Horizontal::medium});
    PlinthUI::constrainEdges(title(), NSDirectionalRectEdge::top(), nullptr, NSLayoutRelation::equal,
                             {Spacing::Vertical::extraLarge, 0, 0, 0});
    PlinthUI::constrainEdges(title(), NSDirectionalRectEdge::bottom(), nullptr, NSLayoutRelation::equal,
                             {0, 0, Spacing::Vertical::small, 0});
    setBackgroundColor(VantraColor::white());
}

void VTTitleView::config(const std::string& data, const std::string& accessibilityLabel) {
    title()->setText(data);
    // Read back from the label, so the identifier and spoken text follow what it holds; no text
    // counts as empty.
    const std::string shown = title()->text().value_or("");
    title()->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, shown));
    // No separator is added, so the caller supplies one: "Page " and "Cardiology" are read as
    // "Page Cardiology".
    title()->setAccessibilityLabel(accessibilityLabel + shown);
}

} // namespace VantraCore
