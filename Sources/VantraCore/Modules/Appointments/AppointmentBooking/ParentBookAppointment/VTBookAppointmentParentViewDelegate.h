#pragma once
// What the booking flow's view model asks of its screen: show the step that is now current.

namespace VantraCore {

class VTBookAppointmentParentViewDelegate {
public:
    virtual ~VTBookAppointmentParentViewDelegate() = default;
    virtual void moveToCurrentStep() = 0;
};

} // namespace VantraCore
