#pragma once
// The tab bar's look through UIKit's appearance proxies: white, with 9-point titles, regular
// in dark grey and bold in the primary colour when selected. Kept for a launch that wants it;
// the app's start applies only the navigation-bar look.

namespace VantraCore {

struct AppAppearance {
    AppAppearance() = delete;
    static void initAppearance();

private:
    static void tabBarAppearance();
};

} // namespace VantraCore
