/*
 * Ties each text of the filter to a typed key: callers name an enumerator, the cases table turns
 * it into the string key, and the flag at the end marks the enum as localisable.
 */
#pragma once
// The find-care filter's localisation keys.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTFindCareFilterConstants {
    filter,
    distance,
    gender,
    availability,
    languages,
    locationsTypes,
    provider,
    speciality,
    location,
    cancel,
    apply,
    speaking,
    area
};

// This table is the link from an enumerator to its key, so a new enumerator needs a row here. Keys
// can't be derived from names: locationsTypes maps to TYPES_OF_LOCATIONS.
template <> struct RawValues<VTFindCareFilterConstants> {
    static constexpr std::pair<VTFindCareFilterConstants, std::string_view> cases[] = {
        {VTFindCareFilterConstants::filter, "FILTER"},
        {VTFindCareFilterConstants::distance, "DISTANCE"},
        {VTFindCareFilterConstants::gender, "GENDER"},
        {VTFindCareFilterConstants::availability, "AVAILABILITY"},
        {VTFindCareFilterConstants::languages, "LANGUAGES"},
        {VTFindCareFilterConstants::locationsTypes, "TYPES_OF_LOCATIONS"},
        {VTFindCareFilterConstants::provider, "PROVIDER"},
        {VTFindCareFilterConstants::speciality, "SPECIALITY"},
        {VTFindCareFilterConstants::location, "LOCATION"},
        {VTFindCareFilterConstants::cancel, "CANCEL"},
        {VTFindCareFilterConstants::apply, "APPLY"},
        {VTFindCareFilterConstants::speaking, "SPEAKING"},
        {VTFindCareFilterConstants::area, "AREA"},
    };
};
template <> inline constexpr bool conformsToLocalizable<VTFindCareFilterConstants> = true;

} // namespace VantraCore
