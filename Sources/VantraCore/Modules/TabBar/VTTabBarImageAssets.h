/*
 * Gives each tab two image names, one for each selection state, as string raw values. The tab
 * table in VTTabBarItem.cpp pairs them per tab, and the image() call there turns a case into an
 * image.
 */
#pragma once
// The asset names of the tab images, plain and selected.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTTabBarImageAssets {
    home,
    homeSelected,
    messages,
    messagesSelected,
    appointments,
    appointmentsSelected,
    medication,
    medicationSelected,
    myHealth,
    myHealthSelected,
};

// Each case needs a row here, and its string has to match the asset's name, which the compiler
// does not check.
template <> struct RawValues<VTTabBarImageAssets> {
    static constexpr std::pair<VTTabBarImageAssets, std::string_view> cases[] = {
        {VTTabBarImageAssets::home, "home"},
        {VTTabBarImageAssets::homeSelected, "homeSelected"},
        {VTTabBarImageAssets::messages, "messages"},
        {VTTabBarImageAssets::messagesSelected, "messagesSelected"},
        {VTTabBarImageAssets::appointments, "appointments"},
        {VTTabBarImageAssets::appointmentsSelected, "appointmentsSelected"},
        {VTTabBarImageAssets::medication, "medication"},
        {VTTabBarImageAssets::medicationSelected, "medicationSelected"},
        {VTTabBarImageAssets::myHealth, "myHealth"},
        {VTTabBarImageAssets::myHealthSelected, "myHealthSelected"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTTabBarImageAssets> = true;

} // namespace VantraCore
