#pragma once
// One bookable time slot as a TimeSlotView shows it: the chip's text and the slot's times.

#include "Foundation/Date.h"

#include <string>

namespace VantraCore {

class TimeSlotDataSource {
public:
    virtual ~TimeSlotDataSource() = default;
    virtual std::string timeSlotTitle() const = 0;
    // The slot's start and end, for the owner; the view reads only the title.
    virtual Foundation::Date timeSlotStart() const = 0;
    virtual Foundation::Date timeSlotEnd() const = 0;
};

} // namespace VantraCore
