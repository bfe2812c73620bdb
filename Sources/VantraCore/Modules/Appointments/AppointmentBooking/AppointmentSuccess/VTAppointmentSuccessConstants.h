/*
 * Ties the confirmation screen's enum cases to their string keys. Each enum gets a RawValues table
 * of case and key pairs, and a conformance flag that marks it as text, accessibility text or
 * image. A new case needs its own table entry.
 */
#pragma once
// Text, VoiceOver and image keys of the booking confirmation.

#include "VantraCore/Utilities/Localization/ImageLoader.h"
#include "VantraCore/Utilities/Localization/Localizable.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

enum class VTAppointmentSuccessConstants { viewDetails, done, appointmentScheduled };
enum class VTAppointmentSuccessAccessibility { detailsButtonAH, doneButtonAH };
enum class VTAppointmentSuccessAssets { confirmation };

template <> struct RawValues<VTAppointmentSuccessConstants> {
    static constexpr std::pair<VTAppointmentSuccessConstants, std::string_view> cases[] = {
        {VTAppointmentSuccessConstants::viewDetails, "VIEW_DETAILS"},
        {VTAppointmentSuccessConstants::done, "DONE"},
        {VTAppointmentSuccessConstants::appointmentScheduled, "APPOINTMENT_SCHEDULED"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTAppointmentSuccessConstants> = true;

// The key can differ from the case name: doneButtonAH maps to OK_BUTTON_AH, so it has to be looked
// up here and not derived.
template <> struct RawValues<VTAppointmentSuccessAccessibility> {
    static constexpr std::pair<VTAppointmentSuccessAccessibility, std::string_view> cases[] = {
        {VTAppointmentSuccessAccessibility::detailsButtonAH, "SUCCESS_DETAILS_BUTTON_AH"},
        {VTAppointmentSuccessAccessibility::doneButtonAH, "OK_BUTTON_AH"},
    };
};
// Like the other flags, this specialization must be seen before the flag is first used for the
// enum, so it belongs beside it.
template <>
inline constexpr bool conformsToLocalizableAccessibility<VTAppointmentSuccessAccessibility> = true;

template <> struct RawValues<VTAppointmentSuccessAssets> {
    static constexpr std::pair<VTAppointmentSuccessAssets, std::string_view> cases[] = {
        {VTAppointmentSuccessAssets::confirmation, "confirmation"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTAppointmentSuccessAssets> = true;

} // namespace VantraCore
