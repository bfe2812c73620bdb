/*
 * Keeps what differs between the tabs in one table and derives titles, images, identifiers and
 * root-screen checks from it. Each function reaches its tab's data through row();
 * navigationController() combines the results into a bar item on a new controller.
 */
#include "VantraCore/Modules/TabBar/VTTabBarItem.h"

#include "Foundation/TypeName.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UIView.h"
#include "VantraCore/Modules/Common/VTNavigationController.h"
#include "VantraCore/Modules/TabBar/VTTabBarConstants.h"
#include "VantraCore/Modules/TabBar/VTTabBarImageAssets.h"

#include <typeinfo>

namespace VantraCore {

namespace {

struct TabRow {
    VTTabBarConstants title;
    VTTabBarImageAssets image, selectedImage;
    VTTabBarItemAutomationControl identifier;
    const char* rootScreen; // qualified class name
};

const TabRow& row(VTTabBarItem item) {
    using C = VTTabBarConstants;
    using I = VTTabBarImageAssets;
    using A = VTTabBarItemAutomationControl;
    // In the order of VTTabBarItem's raw values, because the lookup is by position: appointments
    // has raw value 2 and gets the third row. Reordering one side alone would give tabs each
    // other's titles and screens.
    static const TabRow rows[] = {
        {C::home, I::home, I::homeSelected, A::home, "VantraCore::VTHomeViewController"},
        {C::messages, I::messages, I::messagesSelected, A::messages, "VantraCore::MessagesViewController"},
        {C::appointments, I::appointments, I::appointmentsSelected, A::appointments,
         "VantraCore::VTAppointmentListViewController"},
        {C::medication, I::medication, I::medicationSelected, A::medication,
         "VantraCore::MedicationViewController"},
        {C::myHealth, I::myHealth, I::myHealthSelected, A::myHealth, "VantraCore::MyHealthViewController"},
    };
    return rows[rawValue(item)];
}

} // namespace

std::optional<std::string> title(VTTabBarItem item) {
    return localized(row(item).title);
}

std::shared_ptr<UIKit::UIImage> image(VTTabBarItem item) {
    // The argument is an asset case, so this picks the overload for image assets rather than
    // calling itself.
    return image(row(item).image);
}

std::shared_ptr<UIKit::UIImage> selectedImage(VTTabBarItem item) {
    return image(row(item).selectedImage);
}

std::shared_ptr<UIKit::UINavigationController> navigationController(VTTabBarItem item) {
    // The app's own navigation controller: the back swipe works on every pushed screen.
    auto controller = UIKit::make<VTNavigationController>();
    auto tabBarItem = UIKit::UITabBarItem::make(title(item), image(item), selectedImage(item));
    controller->setTabBarItem(tabBarItem);
    setupAutomationIdentifiers(item, *tabBarItem);
    return controller;
}

void setupAutomationIdentifiers(VTTabBarItem type, UIKit::UITabBarItem& item) {
    item.setAccessibilityIdentifier(accessibilityIdentifier(row(type).identifier));
}

bool isRootController(VTTabBarItem item, const UIKit::UIViewController& viewController) {
    // The class must match exactly; a subclass of the root screen gives false. The names in the
    // table are plain strings, so renaming or moving a screen class means editing them by hand.
    return Foundation::qualifiedTypeName(typeid(viewController)) == row(item).rootScreen;
}

} // namespace VantraCore
