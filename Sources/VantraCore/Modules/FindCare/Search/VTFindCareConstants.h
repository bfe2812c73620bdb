/*
 * Pairs each enumerator with a string key in a RawValues table and marks the enum as localizable,
 * so that callers hand localized() an enumerator and not a bare string. The category chips and the
 * top-result section headings share the speciality, provider and location entries, so a changed
 * key alters both.
 */
#pragma once
// The find-care screens' localisation keys: the search screen, its categories and sections, and
// the find-care home's titles.

#include "VantraCore/Utilities/Localization/Localizable.h"

namespace VantraCore {

enum class VTFindCareConstants {
    findCare,
    placeHolderText,
    cancel,
    provider,
    speciality,
    topResults,
    noResultsFound,
    location,
    filter,
    seeAllProvidersResults,
    seeAllLocationsResults,
    seeAllSpecialityResults,
    topSearches
};

template <> struct RawValues<VTFindCareConstants> {
    // The compiler does not check that this table covers the enum: a new enumerator needs its own
    // row.
    static constexpr std::pair<VTFindCareConstants, std::string_view> cases[] = {
        {VTFindCareConstants::findCare, "FIND_CARE"},
        {VTFindCareConstants::placeHolderText, "FIND_CARE_SEARCH_PLACEHOLDER"},
        {VTFindCareConstants::cancel, "CANCEL"},
        {VTFindCareConstants::provider, "PROVIDER"},
        {VTFindCareConstants::speciality, "SPECIALITY"},
        {VTFindCareConstants::topResults, "TOP_RESULTS"},
        {VTFindCareConstants::noResultsFound, "NO_RESULTS_FOUND"},
        {VTFindCareConstants::location, "LOCATION"},
        {VTFindCareConstants::filter, "FIND_CARE_FILTER"},
        {VTFindCareConstants::seeAllProvidersResults, "ALL_PROVIDER_RESULTS"},
        {VTFindCareConstants::seeAllLocationsResults, "ALL_LOCATION_RESULTS"},
        {VTFindCareConstants::seeAllSpecialityResults, "ALL_SPECIALITY_RESULTS"},
        {VTFindCareConstants::topSearches, "TOP_SEARCHES"},
    };
};
// This specialisation has to be declared before the flag is first read for this enum.
template <> inline constexpr bool conformsToLocalizable<VTFindCareConstants> = true;

} // namespace VantraCore
