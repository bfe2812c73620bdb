/*
 * Pairs the icons of the review rows with their image names, through an enum, a table of raw
 * values and a flag that marks the enum for the image loader. A new icon needs both a case and a
 * table row.
 */
#pragma once
// Icons of the review rows.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class VTAppointmentReviewAssets { dateTime, notes, officeVisit, reason, reviewLocation };

template <> struct RawValues<VTAppointmentReviewAssets> {
    static constexpr std::pair<VTAppointmentReviewAssets, std::string_view> cases[] = {
        {VTAppointmentReviewAssets::dateTime, "dateTime"},
        {VTAppointmentReviewAssets::notes, "notes"},
        {VTAppointmentReviewAssets::officeVisit, "officeVisit"},
        {VTAppointmentReviewAssets::reason, "reason"},
        {VTAppointmentReviewAssets::reviewLocation, "reviewLocation"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTAppointmentReviewAssets> = true;

} // namespace VantraCore
