/*
 * Ties the confirmation's enum cases to the raw strings they are looked up by. Each enum has a
 * RawValues table of case and string pairs, and a trait set to true that opts it in to one kind of
 * lookup: text, image or VoiceOver text.
 */
#pragma once
// Keys, image name and VoiceOver key of the cancellation confirmation.

#include "VantraCore/Utilities/Localization/ImageLoader.h"
#include "VantraCore/Utilities/Localization/Localizable.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTAppointmentCancelSuccessConstants { appointmentCancelled, ok };

// A case added to the enum needs its own pair here, or it has no raw string.
template <> struct RawValues<VTAppointmentCancelSuccessConstants> {
    static constexpr std::pair<VTAppointmentCancelSuccessConstants, std::string_view> cases[] = {
        {VTAppointmentCancelSuccessConstants::appointmentCancelled, "APPOINTMENT_CANCELLED"},
        {VTAppointmentCancelSuccessConstants::ok, "OK"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTAppointmentCancelSuccessConstants> = true;

enum class VTAppointmentCancelSuccessAssets { cancelled };

template <> struct RawValues<VTAppointmentCancelSuccessAssets> {
    static constexpr std::pair<VTAppointmentCancelSuccessAssets, std::string_view> cases[] = {
        {VTAppointmentCancelSuccessAssets::cancelled, "cancelled"},
    };
};
// Marks the enum as image names, which lets the screen pass a case straight to image().
template <> inline constexpr bool conformsToImageLoader<VTAppointmentCancelSuccessAssets> = true;

enum class VTAppointmentCancelSuccessAccessibility { okButtonAH };

template <> struct RawValues<VTAppointmentCancelSuccessAccessibility> {
    static constexpr std::pair<VTAppointmentCancelSuccessAccessibility, std::string_view> cases[] = {
        {VTAppointmentCancelSuccessAccessibility::okButtonAH, "OK_BUTTON_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<VTAppointmentCancelSuccessAccessibility> = true;

} // namespace VantraCore
