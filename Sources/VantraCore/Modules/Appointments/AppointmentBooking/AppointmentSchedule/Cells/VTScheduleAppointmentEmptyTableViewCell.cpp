/*
 * Lays out a table row with a fixed message, centred below a thin line. Everything happens in
 * build: there is no text or state to set later, so the two views are locals, and the content view
 * keeps them alive as its subviews. A reused cell needs no further configuration.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentEmptyTableViewCell.h"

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
enum class AutomationControl { titleLabel };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void VTScheduleAppointmentEmptyTableViewCell::build() {
    UITableViewCell::build();
    // The row only informs, so a tap must not highlight it.
    setSelectionStyle(SelectionStyle::none);
    auto divider = IOComponent::createView(VantraColor::lightCoolGrey());
    auto title = IOComponent::createLabel(VantraTypography::header4(), "No appointments available",
                                          VantraColor::coolGrey());
    title->setTextAlignment(UIKit::NSTextAlignment::center);
    contentView()->addSubview(divider);
    contentView()->addSubview(title);
    const auto sides = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    // The height is fixed here, which is why the divider is pinned to three edges only: adding the
    // bottom edge would tie it to the row's height and conflict with 0.5.
    PlinthUI::constrain(divider, PlinthUI::DimensionAnchor::heightAnchor, 0.5);
    PlinthUI::constrainEdges(divider, PlinthUI::EdgeSets::notBottom(), contentView(),
                             UIKit::NSLayoutRelation::equal, {0, sides, 0, sides});
    // Pinned on all four sides, the label determines the row's height: its own text height plus
    // the top and bottom insets.
    PlinthUI::constrainEdges(
        title, UIKit::NSDirectionalRectEdge::all(), contentView(), UIKit::NSLayoutRelation::equal,
        {Spacing::Vertical::large + Spacing::Vertical::small, Spacing::Horizontal::medium,
         Spacing::Vertical::extraExtraLarge, Spacing::Horizontal::medium});
    title->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::titleLabel));
}

} // namespace VantraCore
