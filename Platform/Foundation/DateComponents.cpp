/*
 * Gives access to a calendar field chosen at run time. The getter and the setter share one switch,
 * so a new component needs a single new case here.
 */
#include "Foundation/DateComponents.h"

namespace Foundation {
namespace {

// Self is deduced as const for value() and non-const for setValue(), so the returned reference has
// the matching constness.
template <typename Self> auto& slot(Self& self, CalendarComponent component) {
    using C = CalendarComponent;
    switch (component) {
    case C::era:
        return self.era;
    case C::year:
        return self.year;
    case C::month:
        return self.month;
    case C::day:
        return self.day;
    case C::hour:
        return self.hour;
    case C::minute:
        return self.minute;
    case C::second:
        return self.second;
    case C::nanosecond:
        return self.nanosecond;
    case C::weekday:
        return self.weekday;
    case C::weekdayOrdinal:
        return self.weekdayOrdinal;
    case C::quarter:
        return self.quarter;
    case C::weekOfMonth:
        return self.weekOfMonth;
    case C::weekOfYear:
        return self.weekOfYear;
    case C::yearForWeekOfYear:
        return self.yearForWeekOfYear;
    }
    // Gives the function a return after the switch; the listed components have all returned by
    // now.
    return self.era;
}

} // namespace

std::optional<int> DateComponents::value(CalendarComponent component) const {
    return slot(*this, component);
}

void DateComponents::setValue(std::optional<int> value, CalendarComponent component) {
    // Assigning nullopt clears the field.
    slot(*this, component) = value;
}

} // namespace Foundation
