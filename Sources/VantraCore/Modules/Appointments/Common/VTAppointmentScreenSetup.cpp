/*
 * Shared setup for the appointment screens: it creates their table and adjusts the bars around
 * them. The two bar functions change objects that belong to the enclosing navigation or tab bar
 * controller, so their effect outlasts the screen that called them.
 */
#include "VantraCore/Modules/Appointments/Common/VTAppointmentScreenSetup.h"

#include "UIKit/UIColor.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIViewController.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/IOComponent.h"

namespace VantraCore {

std::shared_ptr<UIKit::UITableView>
makeAppointmentTable(const std::shared_ptr<UIKit::UITableViewDataSource>& dataSource,
                     const std::shared_ptr<UIKit::UITableViewDelegate>& delegate) {
    auto table = IOComponent::createTableView(UIKit::UITableView::Style::grouped, UIKit::UIColor::white(),
                                              Spacing::Vertical::extraExtraExtraLarge,
                                              UIKit::UITableView::automaticDimension);
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    return table;
}

void showStandardNavigationBar(UIKit::UIViewController& screen) {
    screen.view()->setBackgroundColor(UIKit::UIColor::white());
    // Outside a navigation controller only the background is set.
    if (auto navigation = screen.navigationController()) {
        navigation->setNavigationBarHidden(false, false);
        // The bar is shared by the whole stack, so a screen that wants large titles has to turn
        // them on again itself.
        navigation->navigationBar()->setPrefersLargeTitles(false);
    }
}

// Nothing here restores the bar: a screen that hides it needs a matching call with false when it
// leaves.
void setTabBarHidden(UIKit::UIViewController& screen, bool hidden) {
    if (auto tabs = screen.tabBarController())
        tabs->tabBar()->setHidden(hidden);
}

} // namespace VantraCore
