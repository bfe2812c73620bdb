/*
 * Shows months as pages of a collection view and keeps its own list of selected dates. Months are
 * built on demand: ensureMonths asks the data source for a configuration and fills months_, which
 * the adapter, the scrolling and the selection read until setCalendarDataSource or reloadData
 * marks it stale. Segment and date scrolls meet in scrollToMonth, which either moves at once or
 * leaves its notice and completion for finishAnimatedScroll. restingMonth_ remembers the page
 * aimed at, so layoutSubviews can put the offset right after a resize or a scroll made at zero
 * width.
 */
#include "MonthCalendar/MonthCalendarView.h"

#include "Foundation/FatalError.h"
#include "MonthCalendar/MonthCalendarLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace MonthCalendar {

using Foundation::IndexPath;

// The collection view's data source and delegate, turning items into dates for the calendar's owner.
class MonthCalendarView::Adapter : public UIKit::UICollectionViewDataSource,
                                   public UIKit::UICollectionViewDelegate {
public:
    explicit Adapter(MonthCalendarView& view) : view_(view) {}

    std::int64_t numberOfSections(UIKit::UICollectionView&) override {
        return std::int64_t(view_.months().size());
    }
    // A section past the end counts as empty instead of indexing outside the list.
    std::int64_t numberOfItemsInSection(UIKit::UICollectionView&, std::int64_t section) override {
        const auto& months = view_.months();
        return section < std::int64_t(months.size()) ? std::int64_t(months[std::size_t(section)].days.size())
                                                     : 0;
    }
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItemAt(UIKit::UICollectionView&,
                                                               const IndexPath& path) override {
        // calendarDelegate() locks the weak pointer, so the delegate stays alive for the length of
        // this call.
        auto delegate = view_.calendarDelegate();
        if (!delegate)
            Foundation::fatalError("MonthCalendarView needs a calendar delegate to make its day cells");
        const CalendarDayState state = view_.cellState(path);
        return delegate->cellForItemAt(view_, state.date, state, path);
    }
    void willDisplay(UIKit::UICollectionView&, UIKit::UICollectionViewCell& cell,
                     const IndexPath& path) override {
        auto delegate = view_.calendarDelegate();
        auto* day = dynamic_cast<MonthCalendarDayCell*>(&cell);
        if (delegate && day) {
            const CalendarDayState state = view_.cellState(path);
            delegate->willDisplay(view_, *day, state.date, state, path);
        }
    }
    // The calendar keeps its own selection of dates; the grid's is never used.
    bool shouldSelectItemAt(UIKit::UICollectionView&, const IndexPath& path) override {
        view_.tapDate(path);
        return false;
    }
    void scrollViewDidEndDecelerating(UIKit::UIScrollView&) override {
        // restingMonth_ is set before the notice, because a delegate that answers with
        // scrollToSegment steps from that month.
        view_.restingMonth_ = view_.currentMonthIndex();
        view_.monthDidSettle();
    }
    void scrollViewDidEndScrollingAnimation(UIKit::UIScrollView&) override {
        view_.restingMonth_ = view_.currentMonthIndex();
        view_.finishAnimatedScroll();
    }

private:
    // The view owns the adapter through adapter_, so the way back is a plain reference and no
    // ownership cycle forms.
    MonthCalendarView& view_;
};

// Six rows is only the starting value; ensureMonths replaces it with the configuration's
// numberOfRows.
MonthCalendarView::MonthCalendarView(UIKit::CGRect frame)
    : UIKit::UICollectionView(frame, std::make_shared<MonthCalendarLayout>(6)) {}

void MonthCalendarView::build() {
    UIKit::UICollectionView::build();
    adapter_ = std::make_shared<Adapter>(*this);
    setDataSource(adapter_);
    setDelegate(adapter_);
    // Paging stops a swipe on whole multiples of the width, which is where the pinned offsets
    // place each month.
    setPagingEnabled(true);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setAllowsMultipleSelection(false);
    // Insets added by the system would shift the resting offset, which is computed as month times
    // width.
    setContentInsetAdjustmentBehavior(ContentInsetAdjustmentBehavior::never);
    setBackgroundColor(UIKit::UIColor::clear());
}

void MonthCalendarView::setCalendarDelegate(const std::shared_ptr<MonthCalendarDelegate>& delegate) {
    calendarDelegate_ = delegate;
}

void MonthCalendarView::setCalendarDataSource(const std::shared_ptr<MonthCalendarDataSource>& dataSource) {
    calendarDataSource_ = dataSource;
    monthsValid_ = false;
    // The months are rebuilt when next asked for, such as when the grid counts its sections. The
    // base class is named because this class's own reloadData hides that method and also restores
    // the page.
    UIKit::UICollectionView::reloadData();
}

std::shared_ptr<MonthCalendarDayCell>
MonthCalendarView::dequeueReusableCalendarCell(const std::string& identifier, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<MonthCalendarDayCell>(dequeueReusableCell(identifier, indexPath));
    if (!cell)
        Foundation::fatalError("the cell registered as " + identifier + " is not a MonthCalendarDayCell");
    return cell;
}

void MonthCalendarView::ensureMonths() {
    if (monthsValid_)
        return;
    // Set before the data source is called: configureCalendar receives this view, and a call back
    // into it would otherwise recurse here. Such a call finds the list empty.
    monthsValid_ = true;
    months_.clear();
    auto source = calendarDataSource_.lock();
    // Without a data source the empty list still counts as valid, so callers have to cope with no
    // months and no configuration.
    if (!source) {
        configuration_.reset();
        return;
    }
    configuration_ = source->configureCalendar(*this);
    const auto& c = *configuration_;
    // The cast holds as long as the view keeps the MonthCalendarLayout its constructor installs.
    static_cast<MonthCalendarLayout&>(*collectionViewLayout()).setRows(c.numberOfRows);
    auto month = MonthGrid::make(c.calendar, c.startDate, c.firstDayOfWeek, c.numberOfRows, c.generateInDates,
                                 c.generateOutDates);
    // Both ends are reduced to the start of their month, so the day within it does not matter: 20
    // January to 3 March gives January, February and March.
    const Foundation::Date lastMonthStart =
        MonthGrid::make(c.calendar, c.endDate, c.firstDayOfWeek, c.numberOfRows, InDateCellGeneration::off,
                        OutDateCellGeneration::off)
            .monthStart;
    // A range ending before it starts still shows its first month.
    for (int guard = 0; guard < 1200; ++guard) {
        // Copied first, since month is moved from on the next line. Each turn adds one month, so
        // the guard ends the list at 1200 months, a hundred years.
        const Foundation::Date start = month.monthStart;
        months_.push_back(std::move(month));
        if (!(start < lastMonthStart))
            break;
        auto next = c.calendar.date(Foundation::CalendarComponent::month, 1, start);
        if (!next)
            break;
        month = MonthGrid::make(c.calendar, *next, c.firstDayOfWeek, c.numberOfRows, c.generateInDates,
                                c.generateOutDates);
    }
}

// The reference points into months_, so what it shows changes with the next rebuild; copy anything
// that must outlast a reload.
const std::vector<MonthGrid>& MonthCalendarView::months() {
    ensureMonths();
    return months_;
}

// Finds a date only in the month it belongs to: 31 January, shown among February's in-dates, still
// gives January's section. A date outside the range gives nullopt.
std::optional<IndexPath> MonthCalendarView::indexPath(Foundation::Date date) {
    ensureMonths();
    if (!configuration_)
        return std::nullopt;
    for (std::size_t m = 0; m < months_.size(); ++m)
        for (std::size_t i = 0; i < months_[m].days.size(); ++i) {
            const auto& day = months_[m].days[i];
            if (day.dateBelongsTo == DateOwner::thisMonth && configuration_->calendar.isDate(day.date, date))
                return IndexPath(std::int64_t(i), std::int64_t(m));
        }
    return std::nullopt;
}

CalendarDayState MonthCalendarView::cellState(const IndexPath& indexPath) {
    ensureMonths();
    CalendarDayState state =
        months_.at(std::size_t(indexPath.section())).days.at(std::size_t(indexPath.item()));
    // Worked out afresh on the copy, so months_ holds no selection and a selected day is marked
    // both in its own month and as a neighbour's in- or out-date. A path that got past at()
    // implies a configuration, hence the unchecked access.
    state.isSelected = std::any_of(selected_.begin(), selected_.end(), [&](Foundation::Date d) {
        return configuration_->calendar.isDate(d, state.date);
    });
    return state;
}

std::optional<CalendarDayState> MonthCalendarView::cellState(const MonthCalendarDayCell& cell) {
    auto path = UIKit::UICollectionView::indexPath(cell);
    if (!path)
        return std::nullopt;
    return cellState(*path);
}

int MonthCalendarView::currentMonthIndex() const {
    // Also keeps the clamp below from getting an upper bound of -1, for which std::clamp is
    // undefined.
    if (months_.empty())
        return 0;
    const UIKit::CGFloat width = bounds().width();
    // At width 320 an offset of 500 is 1.56 pages and rounds to month 2. Without a width there is
    // no page to measure, so the remembered month stands in.
    const int month = width <= 0 ? restingMonth_ : int(std::lround(contentOffset().x / width));
    return std::clamp(month, 0, int(months_.size()) - 1);
}

void MonthCalendarView::layoutSubviews() {
    // A new width moves the pages: the offset is pinned again to the month the view rests on.
    const UIKit::CGFloat width = bounds().width();
    // During a drag or deceleration nothing is pinned and pagedWidth_ stays different, so a later
    // layout pass does it.
    if (width > 0 && width != pagedWidth_ && !isDragging() && !isDecelerating()) {
        pagedWidth_ = width;
        ensureMonths();
        const int month = months_.empty() ? 0 : std::clamp(restingMonth_, 0, int(months_.size()) - 1);
        // Pinning puts the view straight on the page a running scroll was headed for, so that
        // scroll's notice and completion are delivered now.
        const bool wasAnimating = notifyOnScrollEnd_ || scrollCompletion_;
        setContentOffset({width * UIKit::CGFloat(month), contentOffset().y}, false);
        if (wasAnimating)
            finishAnimatedScroll();
    }
    // Runs last so that the cells are laid out for the pinned offset.
    UIKit::UICollectionView::layoutSubviews();
}

void MonthCalendarView::finishAnimatedScroll() {
    // Both are taken out before either is called, so a callback that starts another scroll finds
    // them empty and what it stores is kept for that scroll.
    const bool notify = std::exchange(notifyOnScrollEnd_, false);
    auto completion = std::exchange(scrollCompletion_, nullptr);
    if (notify)
        monthDidSettle();
    if (completion)
        completion();
}

MonthCalendarDayCell* MonthCalendarView::visibleCell(const IndexPath& indexPath) const {
    return dynamic_cast<MonthCalendarDayCell*>(cellForItem(indexPath).get());
}

std::optional<IndexPath> MonthCalendarView::shownIndexPath(Foundation::Date date) {
    ensureMonths();
    if (months_.empty() || !configuration_)
        return std::nullopt;
    const int m = currentMonthIndex();
    const auto& days = months_[std::size_t(m)].days;
    // The page on screen goes first, so with February shown, 31 January gives its in-date cell
    // there and not the one in January.
    for (std::size_t i = 0; i < days.size(); ++i)
        if (configuration_->calendar.isDate(days[i].date, date))
            return IndexPath(std::int64_t(i), m);
    return indexPath(date);
}

void MonthCalendarView::scrollToMonth(int month, bool notify, bool notifyWhenStill, bool animated,
                                      std::function<void()> completion) {
    ensureMonths();
    if (months_.empty()) {
        if (completion)
            completion();
        return;
    }
    // Stepping back from month 0 asks for -1, which becomes 0 and then counts as still.
    month = std::clamp(month, 0, int(months_.size()) - 1);
    // A pending width change is pinned here first, so the target below is computed from settled
    // bounds.
    layoutIfNeeded();
    const UIKit::CGPoint target{bounds().width() * UIKit::CGFloat(month), contentOffset().y};
    // Must be read before restingMonth_ changes: at zero width the target offset is 0 for every
    // month and currentMonthIndex returns restingMonth_, so any request would look still
    // afterwards.
    const bool still = target == contentOffset() && month == currentMonthIndex();
    restingMonth_ = month;
    if (bounds().width() <= 0)
        animated = false; // nothing to show moving; the offset follows at the first layout
    if (still) {
        // Nothing moves: paging past either end of the range is no scroll and tells nothing; a
        // scroll to a date of the month shown still reports the month when asked to.
        if (notify && notifyWhenStill)
            monthDidSettle();
        if (completion)
            completion();
        return;
    }
    if (animated) {
        // A scroll asked for while another runs takes over its notice and completion.
        notifyOnScrollEnd_ = notifyOnScrollEnd_ || notify;
        // The overtaken scroll's completion is chained ahead of the new one, so neither caller is
        // left waiting.
        if (auto earlier = std::exchange(scrollCompletion_, nullptr); earlier && completion)
            scrollCompletion_ = [earlier, completion] {
                earlier();
                completion();
            };
        else
            scrollCompletion_ = completion ? std::move(completion) : std::move(earlier);
        setContentOffset(target, true);
        return;
    }
    setContentOffset(target);
    // Lays out the new page before the notice and the completion, so both can find its cells.
    layoutIfNeeded();
    if (notify)
        monthDidSettle();
    if (completion)
        completion();
}

void MonthCalendarView::scrollToSegment(SegmentDestination destination, bool triggerScrollToDateDelegate,
                                        bool animateScroll, std::function<void()> completion) {
    ensureMonths();
    const int step = destination == SegmentDestination::next ? 1 : -1;
    // From the month an animated scroll is headed for, so two quick steps move two months.
    const int from = isDragging() || isDecelerating() || months_.empty()
                         ? currentMonthIndex()
                         : std::clamp(restingMonth_, 0, int(months_.size()) - 1);
    // A step past either end is cut back in scrollToMonth and, with notifyWhenStill false, sends
    // no notice, though the completion still runs.
    scrollToMonth(from + step, triggerScrollToDateDelegate, false, animateScroll, std::move(completion));
}

void MonthCalendarView::scrollToDate(Foundation::Date date, bool triggerScrollToDateDelegate,
                                     bool animateScroll, std::function<void()> completion) {
    ensureMonths();
    int month = 0;
    if (auto path = indexPath(date)) {
        month = int(path->section());
    } else if (!months_.empty() && configuration_) {
        month = date < months_.front().monthStart ? 0 : int(months_.size()) - 1; // clamped to the range
    }
    scrollToMonth(month, triggerScrollToDateDelegate, true, animateScroll, std::move(completion));
}

void MonthCalendarView::reloadData(std::optional<Foundation::Date> withAnchor,
                                   std::function<void()> completion) {
    // Read before the rebuild, while months_ still describes the pages on screen.
    const int month = currentMonthIndex();
    monthsValid_ = false;
    UIKit::UICollectionView::reloadData();
    ensureMonths();
    // The anchor scroll neither animates nor asks for a notice. Without an anchor the page index
    // is kept, cut to the new last month: page 11 becomes 2 when only three months remain.
    if (withAnchor)
        scrollToDate(*withAnchor, false, false);
    else if (!months_.empty())
        setContentOffset({bounds().width() * UIKit::CGFloat(std::min(month, int(months_.size()) - 1)), 0});
    layoutIfNeeded();
    if (completion)
        completion();
}

DateSegmentInfo MonthCalendarView::visibleDates() {
    ensureMonths();
    DateSegmentInfo info;
    if (months_.empty())
        return info;
    const int m = currentMonthIndex();
    const auto& days = months_[std::size_t(m)].days;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DateSegmentInfo::Entry entry{days[i].date, IndexPath(std::int64_t(i), m)};
        // Days are visited in date order and appended, so each group stays in date order too.
        switch (days[i].dateBelongsTo) {
        case DateOwner::previousMonthWithinBoundary:
            info.indates.push_back(entry);
            break;
        case DateOwner::thisMonth:
            info.monthDates.push_back(entry);
            break;
        case DateOwner::followingMonthWithinBoundary:
            info.outdates.push_back(entry);
            break;
        }
    }
    return info;
}

void MonthCalendarView::monthDidSettle() {
    if (auto delegate = calendarDelegate())
        delegate->didScrollToDateSegment(*this, visibleDates());
}

std::vector<Foundation::Date> MonthCalendarView::selectedDates() const {
    // A copy, so a caller can loop over it while changing the selection.
    return selected_;
}

void MonthCalendarView::deselectAllDates(bool triggerSelectionDelegate) {
    auto delegate = calendarDelegate();
    // Emptied before any notice, so cellState reports the dates as unselected and a delegate that
    // asks for selectedDates no longer sees them.
    const auto old = std::exchange(selected_, {});
    for (Foundation::Date date : old) {
        // A date that has fallen outside the range is dropped without a notice.
        auto path = shownIndexPath(date);
        if (!path)
            continue;
        const CalendarDayState state = cellState(*path);
        if (triggerSelectionDelegate && delegate)
            delegate->didDeselectDate(*this, date, visibleCell(*path), state);
    }
}

void MonthCalendarView::selectDates(const std::vector<Foundation::Date>& dates,
                                    bool triggerSelectionDelegate) {
    ensureMonths();
    if (!configuration_)
        return;
    for (Foundation::Date date : dates) {
        auto path = indexPath(date);
        if (!path)
            continue; // outside the range
        // Each date replaces the one before: given 3 May and 5 May, the first is selected and
        // deselected again, and 5 May remains.
        deselectAllDates(triggerSelectionDelegate);
        // Has to come before cellState, so that the state handed to the delegate has isSelected
        // set.
        selected_.push_back(configuration_->calendar.startOfDay(date));
        const CalendarDayState state = cellState(*path);
        if (triggerSelectionDelegate)
            if (auto delegate = calendarDelegate())
                delegate->didSelectDate(*this, state.date, visibleCell(*path), state);
    }
}

void MonthCalendarView::tapDate(const IndexPath& indexPath) {
    ensureMonths();
    auto delegate = calendarDelegate();
    // Taken before anything changes, so shouldSelectDate sees whether the day is selected already;
    // the notices below ask cellState again.
    const CalendarDayState state = cellState(indexPath);
    if (delegate && !delegate->shouldSelectDate(*this, state.date, visibleCell(indexPath), state))
        return;
    // Single selection: the old date's deselect notice comes before the new date's select notice.
    for (Foundation::Date old : std::vector<Foundation::Date>(selected_)) {
        if (configuration_->calendar.isDate(old, state.date))
            continue;
        // Erased before the notice so that its state shows the date as unselected. This erase is
        // why the loop runs over a copy.
        std::erase_if(selected_, [&](Foundation::Date d) { return configuration_->calendar.isDate(d, old); });
        auto shown = shownIndexPath(old);
        if (shown && delegate)
            delegate->didDeselectDate(*this, old, visibleCell(*shown), cellState(*shown));
    }
    // Tapping the selected day again adds no duplicate and sends no deselect notice, but the
    // select notice still follows.
    if (std::none_of(selected_.begin(), selected_.end(),
                     [&](Foundation::Date d) { return configuration_->calendar.isDate(d, state.date); }))
        selected_.push_back(state.date);
    if (delegate)
        delegate->didSelectDate(*this, state.date, visibleCell(indexPath), cellState(indexPath));
}

} // namespace MonthCalendar
