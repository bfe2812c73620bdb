#pragma once
// The booking flow's state: the ordered steps, the current one, the latest booking record and,
// once booked, the appointment's id. Forward and back each move one step; the screen is told
// to show the new step only on the way forward (going back pops what is already there).

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStep.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTBookAppointmentParentViewDelegate;

class VTBookAppointmentParentViewModel {
public:
    explicit VTBookAppointmentParentViewModel(
        VTBookAppointmentStep startingStep = VTBookAppointmentStep::selectReasons,
        std::optional<VTBookAppointmentTransaction> transaction = std::nullopt);

    const std::vector<VTBookAppointmentStep>& steps() const { return steps_; }
    std::size_t selectedIndex() const { return selectedIndex_; }
    VTBookAppointmentStep currentStep() const { return currentStep_; }
    const std::optional<VTBookAppointmentTransaction>& transaction() const { return transaction_; }
    const std::optional<std::string>& appointmentId() const { return appointmentId_; }

    std::shared_ptr<VTBookAppointmentParentViewDelegate> view() const { return view_.lock(); }
    void setView(const std::shared_ptr<VTBookAppointmentParentViewDelegate>& view) { view_ = view; }

    // (selectedIndex + 1) / number of steps.
    float progressRatio() const;
    // The close button is hidden on the first step only.
    bool isRightButtonHidden() const { return currentStep_ == VTBookAppointmentStep::selectReasons; }

    // Replaces the record whole; fields are never merged.
    void updateTransaction(const VTBookAppointmentTransaction& transaction) { transaction_ = transaction; }
    // Stores the id, then moves on to the confirmation.
    void appintmentCreated(const std::string& appointmentId);
    // One step forward (nothing on the last step); the screen shows the new step.
    void stepCompleted();
    // One step back (nothing on the first step).
    void didPressBack();

private:
    void moveTo(std::size_t index);

    const std::vector<VTBookAppointmentStep> steps_;
    std::size_t selectedIndex_ = 0;
    VTBookAppointmentStep currentStep_;
    std::optional<VTBookAppointmentTransaction> transaction_;
    std::optional<std::string> appointmentId_;
    std::weak_ptr<VTBookAppointmentParentViewDelegate> view_;
};

} // namespace VantraCore
