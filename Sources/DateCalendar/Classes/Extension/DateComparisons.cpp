/*
 * Answers its yes-or-no questions through the calendar that is current at the time of the call.
 * The "last" and "next" checks move the present moment by one unit and compare the date with the
 * result, while the "this" checks compare it with the present moment itself. One relative-time
 * formatter is the only thing kept between calls.
 */
#include "DateCalendar/Classes/Extension/DateComparisons.h"

#include "Foundation/Calendar.h"
#include "Foundation/RelativeDateTimeFormatter.h"

using namespace Foundation;

namespace DateCalendar {

namespace {

using Component = Calendar::Component;

bool isSame(Date date, Date other, Component unit) {
    return Calendar::current().isDate(date, other, unit);
}

// In the same unit as now moved by `step` of that unit; false when the calendar cannot move now.
bool isInUnitAway(Date date, Component unit, int step) {
    const auto calendar = Calendar::current();
    // Now is moved, not the date, and only the unit has to match, so a clamped day does no harm:
    // on 31 March, one month back lands at the end of February, and any day of that February
    // counts as last month.
    const auto moved = calendar.date(unit, step, Date::now());
    return moved && calendar.isDate(date, *moved, unit);
}

const RelativeDateTimeFormatter& relativeFormatter() {
    // Built on the first call and shared by later ones, because a static local is initialised
    // once.
    static const auto formatter = [] {
        auto made = std::make_unique<RelativeDateTimeFormatter>();
        made->setUnitsStyle(RelativeDateTimeFormatter::UnitsStyle::full);
        return made;
    }();
    return *formatter;
}

} // namespace

bool isYesterday(Date date) {
    return Calendar::current().isDateInYesterday(date);
}
bool isToday(Date date) {
    return Calendar::current().isDateInToday(date);
}
bool isTomorrow(Date date) {
    return Calendar::current().isDateInTomorrow(date);
}

bool isLastWeek(Date date) {
    return isInUnitAway(date, Component::weekOfYear, -1);
}
bool isThisWeek(Date date) {
    return isSameWeek(date, Date::now());
}
bool isNextWeek(Date date) {
    return isInUnitAway(date, Component::weekOfYear, 1);
}
bool isSameWeek(Date date, Date as) {
    return isSame(date, as, Component::weekOfYear);
}

bool isLastMonth(Date date) {
    return isInUnitAway(date, Component::month, -1);
}
bool isThisMonth(Date date) {
    return isSameMonth(date, Date::now());
}
bool isNextMonth(Date date) {
    return isInUnitAway(date, Component::month, 1);
}
// An equal month number is not enough: March 2026 and March 2027 do not match.
bool isSameMonth(Date date, Date as) {
    return isSame(date, as, Component::month);
}

bool isLastYear(Date date) {
    return isInUnitAway(date, Component::year, -1);
}
bool isThisYear(Date date) {
    return isSameYear(date, Date::now());
}
bool isNextYear(Date date) {
    return isInUnitAway(date, Component::year, 1);
}
bool isSameYear(Date date, Date as) {
    return isSame(date, as, Component::year);
}

bool isSameDay(Date date, Date as) {
    return isSame(date, as, Component::day);
}

std::string timeElapsed(Date date, Date relativeTo) {
    return relativeFormatter().localizedString(date, relativeTo);
}

} // namespace DateCalendar
