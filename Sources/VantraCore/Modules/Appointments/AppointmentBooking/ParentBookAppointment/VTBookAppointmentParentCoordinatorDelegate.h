#pragma once
// Closing the booking flow from outside its screens: dismiss it and return to the opener's
// first screen.

namespace VantraCore {

class VTBookAppointmentParentCoordinatorDelegate {
public:
    virtual ~VTBookAppointmentParentCoordinatorDelegate() = default;
    virtual void dismisBookAppointmentParentController() = 0;
};

} // namespace VantraCore
