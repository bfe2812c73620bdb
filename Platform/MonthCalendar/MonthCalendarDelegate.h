#pragma once
// What a month calendar asks of its owner (configuration, a cell per day) and tells it (display,
// selection changes, the month it came to rest on). Selection queries default to yes.

#include "Foundation/IndexPath.h"
#include "MonthCalendar/CalendarDayState.h"
#include "MonthCalendar/MonthCalendarConfiguration.h"
#include "MonthCalendar/MonthCalendarDayCell.h"

#include <memory>
#include <vector>

namespace MonthCalendar {

class MonthCalendarView;

struct DateSegmentInfo {
    struct Entry {
        Foundation::Date date;
        Foundation::IndexPath indexPath;
    };
    std::vector<Entry> indates, monthDates, outdates;
};

class MonthCalendarDataSource {
public:
    virtual ~MonthCalendarDataSource() = default;
    virtual MonthCalendarConfiguration configureCalendar(MonthCalendarView& calendar) = 0;
};

class MonthCalendarDelegate {
public:
    virtual ~MonthCalendarDelegate() = default;
    virtual std::shared_ptr<MonthCalendarDayCell> cellForItemAt(MonthCalendarView& calendar,
                                                                Foundation::Date date,
                                                                const CalendarDayState& cellState,
                                                                const Foundation::IndexPath& indexPath) = 0;
    virtual void willDisplay(MonthCalendarView&, MonthCalendarDayCell&, Foundation::Date,
                             const CalendarDayState&, const Foundation::IndexPath&) {}
    virtual bool shouldSelectDate(MonthCalendarView&, Foundation::Date, MonthCalendarDayCell*,
                                  const CalendarDayState&) {
        return true;
    }
    virtual bool shouldDeselectDate(MonthCalendarView&, Foundation::Date, MonthCalendarDayCell*,
                                    const CalendarDayState&) {
        return true;
    }
    // The cell is nullptr when the day is not on screen.
    virtual void didSelectDate(MonthCalendarView&, Foundation::Date, MonthCalendarDayCell*,
                               const CalendarDayState&) {}
    virtual void didDeselectDate(MonthCalendarView&, Foundation::Date, MonthCalendarDayCell*,
                                 const CalendarDayState&) {}
    // After each scroll that rests on a month, and after a scroll to a date asked to notify.
    virtual void didScrollToDateSegment(MonthCalendarView&, const DateSegmentInfo&) {}
};

} // namespace MonthCalendar
