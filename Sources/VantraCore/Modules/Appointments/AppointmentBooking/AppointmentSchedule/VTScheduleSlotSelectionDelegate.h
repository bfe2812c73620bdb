#pragma once
// Hears the time chip the patient tapped in a day row.

#include <memory>

namespace VantraCore {

class VTAppointmentSlotModel;

class VTScheduleSlotSelectionDelegate {
public:
    virtual ~VTScheduleSlotSelectionDelegate() = default;
    virtual void selectedSlot(const std::shared_ptr<VTAppointmentSlotModel>& slot) = 0;
};

} // namespace VantraCore
