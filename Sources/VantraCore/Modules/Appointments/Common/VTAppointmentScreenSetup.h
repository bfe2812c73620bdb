#pragma once
// What the appointment screens pushed on a tab (the details and the cancellation) set up alike:
// their grouped list, the bar they show, and whether the tab bar stays visible under them.

#include "UIKit/UITableView.h"
#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"

#include <memory>

namespace UIKit {
class UIViewController;
}

namespace VantraCore {

// A grouped, white table of self-sizing rows (estimated 80 points high), without indicators or
// separators, with the given data source and delegate; a screen that is both can pass itself.
std::shared_ptr<UIKit::UITableView>
makeAppointmentTable(const std::shared_ptr<UIKit::UITableViewDataSource>& dataSource,
                     const std::shared_ptr<UIKit::UITableViewDelegate>& delegate);
template <class Screen>
std::shared_ptr<UIKit::UITableView> makeAppointmentTable(const std::shared_ptr<Screen>& screen) {
    return makeAppointmentTable(std::static_pointer_cast<UIKit::UITableViewDataSource>(screen),
                                std::static_pointer_cast<UIKit::UITableViewDelegate>(screen));
}

// A white screen under its navigation controller's bar, shown at once with a standard title.
void showStandardNavigationBar(UIKit::UIViewController& screen);

// Hides or shows the bar of the tab bar controller the screen is in; nothing outside one.
void setTabBarHidden(UIKit::UIViewController& screen, bool hidden);

} // namespace VantraCore
