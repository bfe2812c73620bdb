#pragma once
// Text keys of the home dashboard, the appointment participant roles' keys, and the pictures a
// card shows when its practitioner or location has none. The two picture cases' raw values are
// paths under the backend's "assets/"; `defaultImageURL` gives their full address in the current
// environment, so the pictures come from whichever backend the settings name.

#include "VantraCore/Utilities/Localization/Localizable.h"

#include <string>

namespace VantraCore {

enum class VTHomeConstants {
    doctors,
    clinics,
    viewAll,
    practitioner,
    location,
    defaultDoctorImageURL,
    defaultClinicImageURL,
    defaultDoctorSpecialization
};

template <> struct RawValues<VTHomeConstants> {
    static constexpr std::pair<VTHomeConstants, std::string_view> cases[] = {
        {VTHomeConstants::doctors, "DOCTORS"},
        {VTHomeConstants::clinics, "CLINICS"},
        {VTHomeConstants::viewAll, "VIEW_ALL"},
        {VTHomeConstants::practitioner, "PRACTITIONER"},
        {VTHomeConstants::location, "LOCATION"},
        {VTHomeConstants::defaultDoctorImageURL, "assets/default-doctor.png"},
        {VTHomeConstants::defaultClinicImageURL, "assets/default-clinic.png"},
        {VTHomeConstants::defaultDoctorSpecialization, "DEFAULT_DOCTOR_SPECIALIZATION"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTHomeConstants> = true;

// The backend's address of a default picture case: its base URL followed by the raw value.
std::string defaultImageURL(VTHomeConstants picture);

} // namespace VantraCore
