/*
 * Keeps the flow's position as an index into a fixed list of steps, with the current step stored
 * beside it. Both directions check their bound and then go through moveTo, which changes index and
 * step together; only the forward path then notifies the screen.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewModel.h"

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentViewDelegate.h"

#include <algorithm>

namespace VantraCore {

VTBookAppointmentParentViewModel::VTBookAppointmentParentViewModel(
    VTBookAppointmentStep startingStep, std::optional<VTBookAppointmentTransaction> transaction)
    : steps_{VTBookAppointmentStep::selectReasons,     VTBookAppointmentStep::selectAppointmentType,
             VTBookAppointmentStep::selectLocation,    VTBookAppointmentStep::scheduleAppointment,
             VTBookAppointmentStep::reviewAppointment, VTBookAppointmentStep::appointmentSuccess},
      currentStep_(startingStep), transaction_(std::move(transaction)) {
    // The index is derived from the starting step: scheduleAppointment gives 3, so progress begins
    // at 4/6.
    const auto found = std::find(steps_.begin(), steps_.end(), startingStep);
    selectedIndex_ = found == steps_.end() ? 0 : static_cast<std::size_t>(found - steps_.begin());
}

float VTBookAppointmentParentViewModel::progressRatio() const {
    return static_cast<float>(selectedIndex_ + 1) / static_cast<float>(steps_.size());
}

void VTBookAppointmentParentViewModel::appintmentCreated(const std::string& appointmentId) {
    appointmentId_ = appointmentId;
    stepCompleted();
}

void VTBookAppointmentParentViewModel::stepCompleted() {
    if (selectedIndex_ + 1 >= steps_.size())
        return;
    // The position changes before the screen is told, because the screen reads currentStep()
    // during the call. The view is held weakly; if it is gone, the step still advances.
    moveTo(selectedIndex_ + 1);
    if (auto screen = view())
        screen->moveToCurrentStep();
}

void VTBookAppointmentParentViewModel::didPressBack() {
    // The index is unsigned, so subtracting from 0 would wrap round to a huge value.
    if (selectedIndex_ < 1)
        return;
    moveTo(selectedIndex_ - 1);
}

// Does no range check; callers pass only an index they have already checked against steps_.
void VTBookAppointmentParentViewModel::moveTo(std::size_t index) {
    selectedIndex_ = index;
    currentStep_ = steps_[index];
}

} // namespace VantraCore
