#pragma once
// Who hears the buttons of the appointment details header.

namespace VantraCore {

class VTAppointmentDetailsTableHeaderViewDelegate {
public:
    virtual ~VTAppointmentDetailsTableHeaderViewDelegate() = default;
    virtual void didSelectAddToCalendar() = 0;
    virtual void didSelectReschedule() = 0;
};

} // namespace VantraCore
