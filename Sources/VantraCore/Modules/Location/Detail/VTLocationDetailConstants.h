/*
 * Each enum here is paired with a RawValues table giving its keys and a flag that opts it in to
 * one kind of lookup, so screens pass an enumerator to localized() or image() and never spell out
 * a key.
 */
#pragma once
// The location detail's texts, image names and accessibility keys.

#include "VantraCore/Utilities/Localization/ImageLoader.h"
#include "VantraCore/Utilities/Localization/Localizable.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

// The enumerators are for the code and the table's strings are the keys, and they can differ:
// speciality maps to "SPECIALTIES".
enum class VTLocationDetailConstants { getDirections, contact, speciality, locationDetails };

template <> struct RawValues<VTLocationDetailConstants> {
    static constexpr std::pair<VTLocationDetailConstants, std::string_view> cases[] = {
        {VTLocationDetailConstants::getDirections, "GET_DIRECTIONS"},
        {VTLocationDetailConstants::contact, "CONTACT"},
        {VTLocationDetailConstants::speciality, "SPECIALTIES"},
        {VTLocationDetailConstants::locationDetails, "LOCATION_DETAILS"},
    };
};
// inline lets several sources include this definition. It has to be visible before the flag is
// first used for this enum.
template <> inline constexpr bool conformsToLocalizable<VTLocationDetailConstants> = true;

enum class VTLocationDetailAssets { location, phone };

template <> struct RawValues<VTLocationDetailAssets> {
    static constexpr std::pair<VTLocationDetailAssets, std::string_view> cases[] = {
        {VTLocationDetailAssets::location, "location"},
        {VTLocationDetailAssets::phone, "phone"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTLocationDetailAssets> = true;

enum class VTLocationDetailAccessibilityConstants { backButtonAH, directionsButtonAH, phoneNumberButtonAH };

// The keys name sections, not buttons: directionsButtonAH reads "LOCATION_SECTION_AH" and
// phoneNumberButtonAH "CONTACT_SECTION_AH".
template <> struct RawValues<VTLocationDetailAccessibilityConstants> {
    static constexpr std::pair<VTLocationDetailAccessibilityConstants, std::string_view> cases[] = {
        {VTLocationDetailAccessibilityConstants::backButtonAH, "BACK_BUTTON_AH"},
        {VTLocationDetailAccessibilityConstants::directionsButtonAH, "LOCATION_SECTION_AH"},
        {VTLocationDetailAccessibilityConstants::phoneNumberButtonAH, "CONTACT_SECTION_AH"},
    };
};
template <>
inline constexpr bool conformsToLocalizableAccessibility<VTLocationDetailAccessibilityConstants> = true;

} // namespace VantraCore
