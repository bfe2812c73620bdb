/*
 * Builds one tab bar appearance value and assigns it to UITabBar's appearance proxy, from which
 * tab bars take it when they enter a window; it must therefore run before the bar is shown.
 */
#include "VantraCore/Modules/TabBar/AppAppearance.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarAppearance.h"
#include "VantraCore/Main/VantraColor.h"

namespace VantraCore {

using UIKit::NSAttributedString;
using UIKit::UIFont;

void AppAppearance::initAppearance() {
    tabBarAppearance();
}

void AppAppearance::tabBarAppearance() {
    UIKit::UITabBarAppearance appearance;
    appearance.backgroundColor = UIKit::UIColor::white();
    appearance.stackedLayoutAppearance.normal.titleTextAttributes = {
        {NSAttributedString::Key::foregroundColor, VantraColor::greyDark()},
        {NSAttributedString::Key::font, UIFont::systemFont(9, UIFont::Weight::regular)},
    };
    appearance.stackedLayoutAppearance.selected.titleTextAttributes = {
        {NSAttributedString::Key::foregroundColor, VantraColor::primary()},
        {NSAttributedString::Key::font, UIFont::systemFont(9, UIFont::Weight::bold)},
    };
    auto& proxy = UIKit::UITabBar::appearance();
    proxy.standardAppearance = appearance;
    // This state applies when content is scrolled to the edge; left unset, newer systems draw the
    // bar without its background there.
    proxy.scrollEdgeAppearance = appearance;
}

} // namespace VantraCore
