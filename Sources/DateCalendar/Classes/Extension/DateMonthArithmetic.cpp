/*
 * Finds month boundaries and steps dates by asking the current calendar, never by counting
 * seconds. The start of the month is the base for its end and for its first weekday. Functions
 * that return a plain date fall back to the present moment when the calendar gives no answer,
 * while the counted steps return an empty optional.
 */
#include "DateCalendar/Classes/Extension/DateMonthArithmetic.h"

using namespace Foundation;

namespace DateCalendar {

namespace {

std::optional<Date> adding(Date date, Calendar::Component component, int count) {
    if (count < 0)
        return std::nullopt;
    return Calendar::current().date(component, count, date);
}

std::optional<Date> removing(Date date, Calendar::Component component, int count) {
    // The direction belongs to the function, so a negative count is refused instead of turning a
    // removal into an addition. It also keeps the negation below from overflowing, as the lowest
    // int never gets there.
    if (count < 0)
        return std::nullopt;
    return Calendar::current().date(component, -count, date);
}

} // namespace

Date startDateOfMonth(Date date) {
    const auto calendar = Calendar::current();
    // The era too, so calendars whose years restart with each era find the right month.
    auto components = calendar.dateComponents(
        {Calendar::Component::era, Calendar::Component::year, Calendar::Component::month}, date);
    // No day or time is set, so the calendar fills in the first day at midnight.
    return calendar.date(components).value_or(Date::now());
}

// Steps from the first of the month to the first of the next, then one day back: 1 March becomes 1
// April, then 31 March. Month lengths and leap years need no table.
Date endDateOfMonth(Date date) {
    DateComponents step;
    step.month = 1;
    step.day = -1;
    return Calendar::current().date(step, startDateOfMonth(date)).value_or(Date::now());
}

int numberOfDaysInMonth(Date date) {
    const auto range = Calendar::current().range(Calendar::Component::day, Calendar::Component::month, date);
    return range ? range->count() : 0;
}

Date previousDate(Date date) {
    return Calendar::current().date(Calendar::Component::day, -1, date).value_or(Date::now());
}

Date nextDate(Date date) {
    return Calendar::current().date(Calendar::Component::day, 1, date).value_or(Date::now());
}

std::optional<Date> dateByAddingMonth(Date date, int months) {
    return adding(date, Calendar::Component::month, months);
}

std::optional<Date> dateByRemovingMonth(Date date, int months) {
    return removing(date, Calendar::Component::month, months);
}

std::optional<Date> dateByAddingYear(Date date, int years) {
    return adding(date, Calendar::Component::year, years);
}

std::optional<Date> dateByRemovingYear(Date date, int years) {
    return removing(date, Calendar::Component::year, years);
}

std::optional<int> indexOfWeekDay(Date date) {
    return Calendar::current().dateComponents({Calendar::Component::weekday}, date).weekday;
}

// The fallback 0 lies outside the weekday range of 1 to 7, so it cannot be mistaken for a real
// day.
int startDayOfMonth(Date date) {
    return indexOfWeekDay(startDateOfMonth(date)).value_or(0);
}

std::string get(Date date, Calendar::Component component) {
    return std::to_string(Calendar::current().component(component, date));
}

} // namespace DateCalendar
