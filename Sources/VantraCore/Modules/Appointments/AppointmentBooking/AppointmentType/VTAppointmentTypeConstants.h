/*
 * Ties the step's title, which VTAppointmentTypeViewController passes to its base class, to its
 * localisation key and marks the enum as usable with localized().
 */
#pragma once
// Text keys of the visit-type step.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTAppointmentTypeConstants { headerTitle };

template <> struct RawValues<VTAppointmentTypeConstants> {
    static constexpr std::pair<VTAppointmentTypeConstants, std::string_view> cases[] = {
        {VTAppointmentTypeConstants::headerTitle, "APPOINTMENT_TYPE_HEADER"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTAppointmentTypeConstants> = true;

} // namespace VantraCore
