#pragma once
// The six steps of the booking flow, in the order the patient goes through them.

namespace VantraCore {

enum class VTBookAppointmentStep {
    selectReasons,
    selectAppointmentType,
    selectLocation,
    scheduleAppointment,
    reviewAppointment,
    appointmentSuccess,
};

} // namespace VantraCore
