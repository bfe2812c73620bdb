#pragma once
// VoiceOver keys of the home dashboard: its search and profile buttons and the doctor and
// location cards of its carousels. The card labels are formats with two text arguments.

#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class HomeAccessibilityConstants {
    searchButtonAL,
    searchButtonAH,
    profileButtonAL,
    profileButtonAH,
    clinicsCardAL,
    clinicsCardAH,
    doctorsCardAL,
    doctorsCardAH
};

template <> struct RawValues<HomeAccessibilityConstants> {
    static constexpr std::pair<HomeAccessibilityConstants, std::string_view> cases[] = {
        {HomeAccessibilityConstants::searchButtonAL, "SEARCH_BUTTON_AL"},
        {HomeAccessibilityConstants::searchButtonAH, "SEARCH_BUTTON_AH"},
        {HomeAccessibilityConstants::profileButtonAL, "PROFILE_BUTTON_AL"},
        {HomeAccessibilityConstants::profileButtonAH, "PROFILE_BUTTON_AH"},
        {HomeAccessibilityConstants::clinicsCardAL, "LOCATIONS_CARD_AL"},
        {HomeAccessibilityConstants::clinicsCardAH, "LOCATIONS_CARD_AH"},
        {HomeAccessibilityConstants::doctorsCardAL, "DOCTORS_CARD_AL"},
        {HomeAccessibilityConstants::doctorsCardAH, "DOCTORS_CARD_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<HomeAccessibilityConstants> = true;

} // namespace VantraCore
