#pragma once
// A month calendar on a collection view: one month per horizontally paged section, a grid of
// rows × 7 days (each a seventh of the width and a row's share of the height), single or
// multiple selection of dates, scrolling by a month or to a date (never past the range), reload
// with a completion once the days show, and the month-settled notice. The month shown stays put
// when the view is resized, and a scroll asked for before the view has a width takes effect
// once it has one. Delegate and data source are held weakly. Main thread only.

#include "MonthCalendar/MonthCalendarDelegate.h"
#include "UIKit/UICollectionView.h"

#include <functional>
#include <optional>

namespace MonthCalendar {

class MonthCalendarView : public UIKit::UICollectionView {
public:
    enum class SegmentDestination { next, previous };

    explicit MonthCalendarView(UIKit::CGRect frame = {});
    void build() override;

    std::shared_ptr<MonthCalendarDelegate> calendarDelegate() const { return calendarDelegate_.lock(); }
    void setCalendarDelegate(const std::shared_ptr<MonthCalendarDelegate>& delegate);
    std::shared_ptr<MonthCalendarDataSource> calendarDataSource() const { return calendarDataSource_.lock(); }
    void setCalendarDataSource(const std::shared_ptr<MonthCalendarDataSource>& dataSource);

    std::shared_ptr<MonthCalendarDayCell> dequeueReusableCalendarCell(const std::string& identifier,
                                                                      const Foundation::IndexPath& indexPath);

    // Months from the configuration's start to its end month.
    const std::vector<MonthGrid>& months();
    std::optional<Foundation::IndexPath> indexPath(Foundation::Date date);
    CalendarDayState cellState(const Foundation::IndexPath& indexPath);
    // The day a cell shows now; none once it has left the screen. A cell handed over with a
    // notice may since have been reused for another day.
    std::optional<CalendarDayState> cellState(const MonthCalendarDayCell& cell);
    // The month shown (the page the offset is nearest to).
    int currentMonthIndex() const;

    void scrollToSegment(SegmentDestination destination, bool triggerScrollToDateDelegate = true,
                         bool animateScroll = true, std::function<void()> completion = nullptr);
    void scrollToDate(Foundation::Date date, bool triggerScrollToDateDelegate = true,
                      bool animateScroll = true, std::function<void()> completion = nullptr);
    // Rebuilds the months from a fresh configuration; the completion runs once the days show.
    void reloadData(std::optional<Foundation::Date> withAnchor = std::nullopt,
                    std::function<void()> completion = nullptr);
    DateSegmentInfo visibleDates();
    void selectDates(const std::vector<Foundation::Date>& dates, bool triggerSelectionDelegate = true);
    std::vector<Foundation::Date> selectedDates() const;
    void deselectAllDates(bool triggerSelectionDelegate = true);
    // What a tap on a day does (may-select, deselect notice of the old date, select notice).
    void tapDate(const Foundation::IndexPath& indexPath);

    // Used by the calendar's collection-view adapter.
    void monthDidSettle();

    void layoutSubviews() override;

private:
    class Adapter;
    void ensureMonths();
    MonthCalendarDayCell* visibleCell(const Foundation::IndexPath& indexPath) const;
    // Where a date shows in the month on screen (an in- or out-date there) when it does, else in
    // its own month.
    std::optional<Foundation::IndexPath> shownIndexPath(Foundation::Date date);
    // The end of an animated scroll: its month-settled notice when asked for, then its completion.
    void finishAnimatedScroll();
    void scrollToMonth(int month, bool notify, bool notifyWhenStill, bool animated,
                       std::function<void()> completion);

    std::weak_ptr<MonthCalendarDelegate> calendarDelegate_;
    std::weak_ptr<MonthCalendarDataSource> calendarDataSource_;
    std::shared_ptr<Adapter> adapter_;
    std::optional<MonthCalendarConfiguration> configuration_;
    std::vector<MonthGrid> months_;
    bool monthsValid_ = false;
    std::vector<Foundation::Date> selected_;
    bool notifyOnScrollEnd_ = false;
    int restingMonth_ = 0;          // the page the view rests on, or is headed for
    UIKit::CGFloat pagedWidth_ = 0; // the width the offset was last pinned for
    std::function<void()> scrollCompletion_;
};

} // namespace MonthCalendar
