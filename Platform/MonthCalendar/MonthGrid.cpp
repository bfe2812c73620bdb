/*
 * Builds the list of day cells for one month. make finds the first of the month, counts the cells
 * before, in and after it, then derives each cell's date by its distance from the first.
 */
#include "MonthCalendar/MonthGrid.h"

#include <string>

namespace MonthCalendar {

namespace {
Foundation::Date startOfMonth(const Foundation::Calendar& calendar, Foundation::Date date) {
    // Only year and month are kept, so setting the day to 1 gives the first of that month.
    auto parts = calendar.dateComponents(
        {Foundation::CalendarComponent::year, Foundation::CalendarComponent::month}, date);
    parts.day = 1;
    return calendar.startOfDay(calendar.date(parts).value_or(date));
}

Foundation::Date addDays(const Foundation::Calendar& calendar, Foundation::Date date, int days) {
    return calendar.startOfDay(calendar.date(Foundation::CalendarComponent::day, days, date).value_or(date));
}
} // namespace

MonthGrid MonthGrid::make(const Foundation::Calendar& calendar, Foundation::Date anyDateInMonth,
                          int firstWeekday, int rows, InDateCellGeneration inDates,
                          OutDateCellGeneration outDates) {
    MonthGrid grid;
    grid.monthStart = startOfMonth(calendar, anyDateInMonth);
    const int weekday = calendar.component(Foundation::CalendarComponent::weekday, grid.monthStart);
    // With Monday (2) first and a month starting on Sunday (1), (1 - 2 + 7) % 7 leaves six cells
    // before the 1st.
    grid.leadingCount = inDates == InDateCellGeneration::off ? 0 : (weekday - firstWeekday + 7) % 7;
    const auto range = calendar.range(Foundation::CalendarComponent::day,
                                      Foundation::CalendarComponent::month, grid.monthStart);
    grid.ownCount = range ? range->count() : 30;
    // Six leading cells and 30 days make 36, which tillEndOfRow rounds up to 42. tillEndOfGrid
    // only pads: with five rows the 36 stay, although the grid has 35 places.
    int total = grid.leadingCount + grid.ownCount;
    if (outDates == OutDateCellGeneration::tillEndOfRow)
        total = (total + 6) / 7 * 7;
    else if (outDates == OutDateCellGeneration::tillEndOfGrid)
        total = std::max(total, rows * 7);
    for (int i = 0; i < total; ++i) {
        CalendarDayState day;
        day.date = addDays(calendar, grid.monthStart, i - grid.leadingCount);
        day.text = std::to_string(calendar.component(Foundation::CalendarComponent::day, day.date));
        day.dateBelongsTo = i < grid.leadingCount                   ? DateOwner::previousMonthWithinBoundary
                            : i < grid.leadingCount + grid.ownCount ? DateOwner::thisMonth
                                                                    : DateOwner::followingMonthWithinBoundary;
        day.row = i / 7;
        day.column = i % 7;
        grid.days.push_back(std::move(day));
    }
    return grid;
}

} // namespace MonthCalendar
