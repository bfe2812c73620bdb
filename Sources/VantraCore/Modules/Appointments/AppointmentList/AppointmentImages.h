/*
 * Gives the appointment screens typed image names, so callers pass an enumerator and the asset's
 * text stays in one table.
 */
#pragma once
// Image names of the appointment screens and cards, also used by the provider row's arrow.

#include "VantraCore/Utilities/Localization/ImageLoader.h"

namespace VantraCore {

enum class AppointmentImages {
    add,
    rightArrow,
    calendar,
    video,
    user,
    officeVisit,
    videoCall,
    firstAvailable,
    confirmation,
    location,
    todayAppointment
};

// The text in the second column is what counts: an enumerator can be renamed freely as long as its
// row keeps the string. The array's length is deduced, so an enumerator added without a row still
// compiles.
template <> struct RawValues<AppointmentImages> {
    static constexpr std::pair<AppointmentImages, std::string_view> cases[] = {
        {AppointmentImages::add, "add"},
        {AppointmentImages::rightArrow, "rightArrow"},
        {AppointmentImages::calendar, "calendar"},
        {AppointmentImages::video, "video"},
        {AppointmentImages::user, "user"},
        {AppointmentImages::officeVisit, "officeVisit"},
        {AppointmentImages::videoCall, "videoCall"},
        {AppointmentImages::firstAvailable, "firstAvailable"},
        {AppointmentImages::confirmation, "confirmation"},
        {AppointmentImages::location, "location"},
        {AppointmentImages::todayAppointment, "todayAppointment"},
    };
};
template <> inline constexpr bool conformsToImageLoader<AppointmentImages> = true;

} // namespace VantraCore
