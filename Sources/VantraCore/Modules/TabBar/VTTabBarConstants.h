/*
 * Ties each tab title to the string key it is localised by; the tab table in VTTabBarItem.cpp
 * picks the cases, and a new case needs its own row in the table below.
 */
#pragma once
// The localisation keys of the five tab titles.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTTabBarConstants { home, messages, appointments, medication, myHealth };

template <> struct RawValues<VTTabBarConstants> {
    static constexpr std::pair<VTTabBarConstants, std::string_view> cases[] = {
        {VTTabBarConstants::home, "HOME"},
        {VTTabBarConstants::messages, "MESSAGES"},
        {VTTabBarConstants::appointments, "APPOINTMENTS"},
        {VTTabBarConstants::medication, "MEDICATION"},
        {VTTabBarConstants::myHealth, "MY_HEALTH"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTTabBarConstants> = true;

} // namespace VantraCore
