#pragma once
// Hears a schedule month header: a tap on its month title, a date picked in its calendar, and
// the calendar moving to another month.

#include "Foundation/Date.h"

namespace VantraCore {

class VTScheduleAppointmentHeaderView;

class VTScheduleAppointmentHeaderViewDelegate {
public:
    virtual ~VTScheduleAppointmentHeaderViewDelegate() = default;
    virtual void didSelectMonthButton(VTScheduleAppointmentHeaderView& headerView) = 0;
    virtual void didSelectFilterButton() = 0;
    virtual void didSelectDate(Foundation::Date date) = 0;
    virtual void didMonthChanged(Foundation::Date date, VTScheduleAppointmentHeaderView& headerView) = 0;
};

} // namespace VantraCore
