#pragma once
// A month calendar that pages one month at a time over the current month and the eleven after
// it: weekday initials, a six-week grid of days and two arrows. Only the dates the owner
// enables are drawn dark and react to a tap; the chosen date goes to the delegate, each month
// change to `monthUpdateHandler`, and settling on a month selects its earliest enabled date.

#include "MonthCalendar/MonthCalendarDelegate.h"
#include "UIKit/UIView.h"
#include "VantraCore/Modules/Common/Views/VTCalendarViewDelegate.h"

#include <functional>
#include <optional>
#include <vector>

namespace MonthCalendar {
class MonthCalendarView;
}
namespace UIKit {
class UIButton;
}

namespace VantraCore {

class VTCalendarWeekView;

class VTCalendarView final : public UIKit::UIView,
                             public MonthCalendar::MonthCalendarDataSource,
                             public MonthCalendar::MonthCalendarDelegate {
public:
    using MonthUpdateHandler = std::function<void(Foundation::Date)>;

    explicit VTCalendarView(UIKit::CGRect frame = {});
    void build() override;

    // Replaces the dates that may be chosen (only their calendar day counts); the looks change
    // at the next reloadMonthView().
    void enableDates(std::vector<Foundation::Date> dates);
    // Shows the month of `date` at once and runs the month-settled steps for it.
    void scrollToDate(Foundation::Date date);
    // Reloads every day, then selects the earliest enabled date of the month shown.
    void reloadMonthView();
    void scrollToPreviousMonth();
    void scrollToNextMonth();
    void didSelectLeftButton(UIKit::UIButton* sender);
    void didSelectRightButton(UIKit::UIButton* sender);
    bool doesEnabledDatesContains(Foundation::Date date) const;

    // Called with the 1st of each month the view settles on.
    const MonthUpdateHandler& monthUpdateHandler() const { return monthUpdateHandler_; }
    void setMonthUpdateHandler(MonthUpdateHandler handler) { monthUpdateHandler_ = std::move(handler); }
    const std::vector<Foundation::Date>& enabledDates() const { return enabledDates_; }
    void setEnabledDates(std::vector<Foundation::Date> dates) { enabledDates_ = std::move(dates); }
    // The cell and state of the enabled date last deselected.
    const std::shared_ptr<MonthCalendar::MonthCalendarDayCell>& previousSelectedCell() const {
        return previousSelectedCell_;
    }
    void setPreviousSelectedCell(std::shared_ptr<MonthCalendar::MonthCalendarDayCell> cell) {
        previousSelectedCell_ = std::move(cell);
    }
    const std::optional<MonthCalendar::CalendarDayState>& previousSelectedCellState() const {
        return previousSelectedCellState_;
    }
    void setPreviousSelectedCellState(std::optional<MonthCalendar::CalendarDayState> state) {
        previousSelectedCellState_ = std::move(state);
    }
    std::shared_ptr<VTCalendarViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTCalendarViewDelegate>& delegate) { delegate_ = delegate; }

    // The month view's questions and notices.
    MonthCalendar::MonthCalendarConfiguration
    configureCalendar(MonthCalendar::MonthCalendarView& calendar) override;
    std::shared_ptr<MonthCalendar::MonthCalendarDayCell>
    cellForItemAt(MonthCalendar::MonthCalendarView& calendar, Foundation::Date date,
                  const MonthCalendar::CalendarDayState& cellState,
                  const Foundation::IndexPath& indexPath) override;
    void willDisplay(MonthCalendar::MonthCalendarView& calendar, MonthCalendar::MonthCalendarDayCell& cell,
                     Foundation::Date date, const MonthCalendar::CalendarDayState& cellState,
                     const Foundation::IndexPath& indexPath) override;
    void didSelectDate(MonthCalendar::MonthCalendarView& calendar, Foundation::Date date,
                       MonthCalendar::MonthCalendarDayCell* cell,
                       const MonthCalendar::CalendarDayState& cellState) override;
    void didDeselectDate(MonthCalendar::MonthCalendarView& calendar, Foundation::Date date,
                         MonthCalendar::MonthCalendarDayCell* cell,
                         const MonthCalendar::CalendarDayState& cellState) override;
    void didScrollToDateSegment(MonthCalendar::MonthCalendarView& calendar,
                                const MonthCalendar::DateSegmentInfo& visibleDates) override;

private:
    void buildHeirarchy();
    void buildConstraints();
    void registerCollectionViewCell();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceover();
    void handleConfiguration(MonthCalendar::MonthCalendarDayCell* cell,
                             const MonthCalendar::CalendarDayState* cellState);
    void handleCellOnDidSelection(const MonthCalendar::CalendarDayState& cellState);
    void didMonthChanged(Foundation::Date date);
    Foundation::Date firstEnabledDateInSelectedMonth(Foundation::Date monthFirstDate) const;
    Foundation::Date lastMonthOfRange() const;

    std::shared_ptr<UIKit::UIButton> leftButton_;
    std::shared_ptr<UIKit::UIButton> rightButton_;
    std::shared_ptr<VTCalendarWeekView> calendarWeekView_;
    std::shared_ptr<MonthCalendar::MonthCalendarView> monthView_;
    int maxMonths_ = 11;
    MonthUpdateHandler monthUpdateHandler_;
    std::vector<Foundation::Date> enabledDates_;
    std::shared_ptr<MonthCalendar::MonthCalendarDayCell> previousSelectedCell_;
    std::optional<MonthCalendar::CalendarDayState> previousSelectedCellState_;
    std::weak_ptr<VTCalendarViewDelegate> delegate_;
    UIKit::CGFloat arrowButtonHeight_ = 44;
    UIKit::CGFloat arrowButtonVerticalPadding_ = 20;
    UIKit::CGFloat weekViewHeight_ = 20;
    UIKit::CGFloat monthViewHeight_ = 284;
};

} // namespace VantraCore
