/*
 * Maps enumerators to string keys, so that the screen's code names a text by enumerator and the
 * key is spelt in one place. The enum, the table and the flag at the end work together: the table
 * supplies the key and the flag marks the enum as localisable.
 */
#pragma once
// The localisation keys of the practitioner screen: its about rows, its header, its buttons and
// the words of the practitioner's affiliation counts.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

// Singular and plural are separate entries, such as place and places, so the code that shows a
// count has to pick the right one.
enum class VTPractitionerDetailConstants {
    gender,
    languages,
    yearsInPractice,
    boardCertification,
    groupAffiliations,
    medicalSchool,
    residency,
    hospitalAffiliations,
    specialties,
    about,
    places,
    hospitals,
    place,
    hospital,
    scheduleAppointment,
    locations,
    noLocationLoaded,
};

// Each enumerator has one entry here, and a new one needs its own. The strings must match the keys
// of the strings tables exactly, whereas an enumerator can be renamed without touching the tables.
template <> struct RawValues<VTPractitionerDetailConstants> {
    static constexpr std::pair<VTPractitionerDetailConstants, std::string_view> cases[] = {
        {VTPractitionerDetailConstants::gender, "GENDER"},
        {VTPractitionerDetailConstants::languages, "LANGUAGES"},
        {VTPractitionerDetailConstants::yearsInPractice, "YEARS_IN_PRACTICE"},
        {VTPractitionerDetailConstants::boardCertification, "BOARD_CERTIFICATION"},
        {VTPractitionerDetailConstants::groupAffiliations, "GROUP_AFFILIATIONS"},
        {VTPractitionerDetailConstants::medicalSchool, "MEDICAL_SCHOOL"},
        {VTPractitionerDetailConstants::residency, "RESIDENCY"},
        // The key is spelt this way in every strings table.
        {VTPractitionerDetailConstants::hospitalAffiliations, "HOSPITAL_AFFILIAIONS"},
        {VTPractitionerDetailConstants::specialties, "SPECIALTIES"},
        {VTPractitionerDetailConstants::about, "ABOUT"},
        {VTPractitionerDetailConstants::places, "PLACES"},
        {VTPractitionerDetailConstants::hospitals, "HOSPITALS"},
        {VTPractitionerDetailConstants::place, "PLACE"},
        {VTPractitionerDetailConstants::hospital, "HOSPITAL"},
        {VTPractitionerDetailConstants::scheduleAppointment, "SCHEDULE_APPOINTMENT"},
        {VTPractitionerDetailConstants::locations, "LOCATIONS"},
        {VTPractitionerDetailConstants::noLocationLoaded, "NO_LOCATION_LOADED"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTPractitionerDetailConstants> = true;

} // namespace VantraCore
