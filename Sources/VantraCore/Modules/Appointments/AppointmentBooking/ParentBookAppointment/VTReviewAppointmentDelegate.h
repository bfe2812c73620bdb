#pragma once
// Hears the review step: the id of the appointment it booked, or the patient's wish to choose
// another time (the edit link of the date and time row); and, around the booking request,
// that the flow's own back and close buttons must wait.

#include <string>

namespace VantraCore {

class VTReviewAppointmentDelegate {
public:
    virtual ~VTReviewAppointmentDelegate() = default;
    virtual void appointmentBooked(const std::string& appointmentId) = 0;
    virtual void stepBack() = 0;
    virtual void bookingInProgress(bool /*running*/) {}
};

} // namespace VantraCore
