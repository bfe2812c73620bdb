// How a service still to be scheduled fills the appointment card.

#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamConstants.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"

namespace VantraCore {

// The title is the same for every request; nothing in the model affects it.
std::string VTServiceRequestModel::title() const {
    return localized(VTCareTeamConstants::annualCheckup);
}

// A missing name still gives an entry, with the icon and no text, rather than nullopt.
std::optional<IconTitleData> VTServiceRequestModel::practionerInfo() const {
    return IconTitleData{practitionerName.get().value_or(""), VTAppointmentImageType::practitioner};
}

// Without an occurrence date the text is the label and its trailing space; the entry is still
// returned.
std::optional<IconTitleData> VTServiceRequestModel::calenderInfo() const {
    std::string text = localized(VTCareTeamConstants::lastSeen) + " ";
    if (auto date = occurrenceDateTime.get())
        text += DateCalendar::toString(*date, DateCalendar::DateFormatType::custom(rawValue(DateTimeFormats::format6)),
                                       {});
    return IconTitleData{text, VTAppointmentImageType::calendar};
}

} // namespace VantraCore
