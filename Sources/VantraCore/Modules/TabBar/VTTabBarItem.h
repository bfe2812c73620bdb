#pragma once
// The five tabs of the signed-in app, in display order from left to right, with each tab's
// title, images, accessibility identifier and root screen, and the navigation controller that
// carries a tab.

#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UIImage;
class UINavigationController;
class UITabBarItem;
class UIViewController;
} // namespace UIKit

namespace VantraCore {

enum class VTTabBarItem { home, messages, appointments, medication, myHealth };

template <> struct RawValues<VTTabBarItem> {
    static constexpr std::pair<VTTabBarItem, int> cases[] = {
        {VTTabBarItem::home, 0},       {VTTabBarItem::messages, 1}, {VTTabBarItem::appointments, 2},
        {VTTabBarItem::medication, 3}, {VTTabBarItem::myHealth, 4},
    };
};

// `VTTabBarItem.AutomationControl`: the tabs' accessibility identifiers.
enum class VTTabBarItemAutomationControl { home, messages, appointments, medication, myHealth };

template <> struct RawValues<VTTabBarItemAutomationControl> {
    static constexpr std::pair<VTTabBarItemAutomationControl, std::string_view> cases[] = {
        {VTTabBarItemAutomationControl::home, "home"},
        {VTTabBarItemAutomationControl::messages, "messages"},
        {VTTabBarItemAutomationControl::appointments, "appointments"},
        {VTTabBarItemAutomationControl::medication, "medication"},
        {VTTabBarItemAutomationControl::myHealth, "myHealth"},
    };
};
template <>
inline constexpr bool conformsToAccessibilityIdentifierProvider<VTTabBarItemAutomationControl> = true;

// The localised title.
std::optional<std::string> title(VTTabBarItem item);
std::shared_ptr<UIKit::UIImage> image(VTTabBarItem item);
std::shared_ptr<UIKit::UIImage> selectedImage(VTTabBarItem item);
// A new, empty navigation controller carrying the tab's bar item (title, images, identifier;
// tag 0). Every call makes a new one.
std::shared_ptr<UIKit::UINavigationController> navigationController(VTTabBarItem item);
// The item's accessibility identifier becomes that of the tab `type`, without a suffix.
void setupAutomationIdentifiers(VTTabBarItem type, UIKit::UITabBarItem& item);
// Whether the controller is an instance of the tab's root screen class (by its dynamic type, so
// tabs whose screens live in other folders need no include here).
bool isRootController(VTTabBarItem item, const UIKit::UIViewController& viewController);

} // namespace VantraCore
