/*
 * Gives selectable rows a common spoken form and common automation identifiers. The two functions
 * are independent and keep no state; they only write to the views passed in. The spoken hint is a
 * snapshot of the selection, so the row has to be set up again whenever it is selected or
 * unselected.
 */
#include "VantraCore/Modules/Common/Views/SelectionRowAccessibility.h"

#include "UIKit/UIView.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterAccessibilityConstants.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
enum class AutomationControl { titleLabel, checkBoxImage, stackView };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::titleLabel, "titleLabel"},
        {AutomationControl::checkBoxImage, "checkBoxImage"},
        {AutomationControl::stackView, "stackView"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

void setupSelectionRowForVoiceOver(UIKit::UIView& row, const std::optional<std::string>& title,
                                   bool isSelected) {
    // Makes VoiceOver stop at the row as a whole and skip the views inside it, so title and state
    // are read together.
    row.setIsAccessibilityElement(true);
    row.setAccessibilityLabel(title);
    row.setAccessibilityHint(localized(isSelected ? VTFindCareFilterAccessibilityConstants::selectedAH
                                                  : VTFindCareFilterAccessibilityConstants::unselectedAH));
}

void setupSelectionRowIdentifiers(UIKit::UIView& titleLabel, UIKit::UIView& checkBoxImage,
                                  UIKit::UIView& stackView, const std::optional<std::string>& title) {
    // With the title "Nearby" the label becomes "titleLabel-Nearby"; two rows with equal titles
    // therefore get equal identifiers.
    titleLabel.setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, title));
    checkBoxImage.setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::checkBoxImage, title));
    stackView.setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::stackView, title));
}

} // namespace VantraCore
