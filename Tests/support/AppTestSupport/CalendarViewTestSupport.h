#pragma once
// Finding the month calendar's days on screen and reading how each is drawn, for the calendar
// and day-cell tests.

#include "Foundation/Calendar.h"
#include "MonthCalendar/MonthCalendarView.h"
#include "UIKit/UILabel.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Cells/CollectionViewCells/VTCalendarTableViewCell.h"

#include <memory>
#include <string>

namespace CalendarTesting {

// 2028-01-01 10:00 in New York (the tests' zone): a Saturday, with a leap February ahead.
inline constexpr double newYearsDay2028 = 1830351600.0;

// The start of that day (or the given time) in the current calendar.
inline Foundation::Date day(int year, int month, int dayOfMonth, int hour = 0, int minute = 0) {
    Foundation::DateComponents parts;
    parts.year = year;
    parts.month = month;
    parts.day = dayOfMonth;
    parts.hour = hour;
    parts.minute = minute;
    return *Foundation::Calendar::current().date(parts);
}

inline std::string text(Foundation::Date date) {
    const auto calendar = Foundation::Calendar::current();
    return std::to_string(calendar.component(Foundation::CalendarComponent::month, date)) + "/" +
           std::to_string(calendar.component(Foundation::CalendarComponent::day, date));
}

template <class T> std::shared_ptr<T> descendant(const std::shared_ptr<UIKit::UIView>& root) {
    if (auto found = std::dynamic_pointer_cast<T>(root))
        return found;
    for (const auto& subview : root->subviews())
        if (auto found = descendant<T>(subview))
            return found;
    return nullptr;
}

inline std::shared_ptr<UIKit::UIView> withIdentifier(const std::shared_ptr<UIKit::UIView>& root,
                                                     const std::string& identifier) {
    if (root->accessibilityIdentifier() == identifier)
        return root;
    for (const auto& subview : root->subviews())
        if (auto found = withIdentifier(subview, identifier))
            return found;
    return nullptr;
}

// The cell that shows `date` in the month on screen (one of its own days, or a neighbour's).
inline std::shared_ptr<VantraCore::VTCalendarCollectionViewCell>
dayCell(MonthCalendar::MonthCalendarView& month, Foundation::Date date) {
    const auto shown = month.visibleDates();
    for (const auto* part : {&shown.indates, &shown.monthDates, &shown.outdates})
        for (const auto& entry : *part)
            if (Foundation::Calendar::current().isDate(entry.date, date))
                return std::dynamic_pointer_cast<VantraCore::VTCalendarCollectionViewCell>(
                    month.cellForItem(entry.indexPath));
    return nullptr;
}

// How a day cell is drawn: its number's colour, the circle's fill and ring.
struct DayLook {
    std::shared_ptr<UIKit::UIColor> text;
    std::shared_ptr<UIKit::UIColor> fill;
    UIKit::CGFloat ring = 0;
    std::string number;
};

inline DayLook look(const std::shared_ptr<UIKit::UIView>& cell) {
    auto circle = withIdentifier(cell, "tagView");
    auto label = std::dynamic_pointer_cast<UIKit::UILabel>(withIdentifier(cell, "tagNameLabel"));
    return {label->textColor(), circle->backgroundColor(), circle->layer()->borderWidth(),
            label->text().value_or("")};
}

inline std::shared_ptr<UIKit::UIColor> greyDark(UIKit::CGFloat alpha) {
    return VantraCore::VantraColor::greyDark()->withAlphaComponent(alpha);
}

// Enabled and unselected: a dark number, no fill.
inline bool looksEnabled(const DayLook& day) {
    return UIKit::sameColor(day.text, VantraCore::VantraColor::dark()) &&
           UIKit::sameColor(day.fill, UIKit::UIColor::clear());
}
inline bool looksSelected(const DayLook& day) {
    return UIKit::sameColor(day.text, VantraCore::VantraColor::white()) &&
           UIKit::sameColor(day.fill, VantraCore::VantraColor::primary());
}
inline bool looksGreyed(const DayLook& day, UIKit::CGFloat alpha) {
    return UIKit::sameColor(day.text, greyDark(alpha)) && UIKit::sameColor(day.fill, UIKit::UIColor::clear());
}

} // namespace CalendarTesting
