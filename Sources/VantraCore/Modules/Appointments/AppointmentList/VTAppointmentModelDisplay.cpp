// How an appointment fills the appointment card.

#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListConstants.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "Foundation/String.h"

namespace VantraCore {

// The service type goes through capitalisation, so "FOLLOW UP" reads "Follow Up"; without a
// service type the title is empty.
std::string VTAppointmentModel::title() const {
    return Foundation::String::capitalized(serviceType.get().value_or(""));
}

// Always returns a value: without a practitioner the text is empty but the icon still comes back.
// The qualification code follows the name after a comma, so the name "Ann Lee" with the code "MD"
// gives "Ann Lee, MD".
std::optional<IconTitleData> VTAppointmentModel::practionerInfo() const {
    std::string text;
    if (auto doctor = practitioner.get()) {
        text = doctor->name.get().value_or("");
        if (auto code = doctor->qualificationCode.get())
            text += ", " + *code;
    }
    return IconTitleData{text, VTAppointmentImageType::practitioner};
}

std::optional<IconTitleData> VTAppointmentModel::calenderInfo() const {
    const auto start = startDate.get();
    if (!start)
        return std::nullopt;
    const auto day =
        DateCalendar::toString(*start, DateCalendar::DateFormatType::custom(rawValue(DateTimeFormats::format2)), {});
    const auto time =
        DateCalendar::toString(*start, DateCalendar::DateFormatType::custom(rawValue(DateTimeFormats::format7)), {});
    // The card gets both halves or nothing: if either format yields no text, a joined line such as
    // " at 10:30" would be left with a gap.
    if (day.empty() || time.empty())
        return std::nullopt;
    return IconTitleData{day + " at " + time, VTAppointmentImageType::calendar};
}

// The location name alone decides the kind of visit: with one the row shows the place, without one
// it shows the video call text and icon.
std::optional<IconTitleData> VTAppointmentModel::visitInfo() const {
    if (auto place = locationName.get())
        return IconTitleData{Foundation::String::capitalized(*place), VTAppointmentImageType::location};
    return IconTitleData{localized(VTAppointmentListConstants::videoCall), VTAppointmentImageType::video};
}

} // namespace VantraCore
