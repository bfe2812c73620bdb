/*
 * Builds the arrows, weekday row and month grid, then acts as the grid's data source and delegate.
 * build() has to run before the other operations, since the child views are created there. Each
 * day is painted by handleConfiguration(), which checks the date against enabledDates_, so a
 * change to that list shows only when cells are configured again. A tap passes through
 * didSelectDate() to the owner, while a settled page passes through didScrollToDateSegment(),
 * which reports the month, dims the arrows at the ends of the range and picks a date.
 */
#include "VantraCore/Modules/Common/Views/VTCalendarView.h"

#include "DateCalendar/Classes/Extension/DateComparisons.h"
#include "DateCalendar/Classes/Extension/DateMonthArithmetic.h"
#include "MonthCalendar/MonthCalendarView.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "UIKit/UIButton.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Cells/CollectionViewCells/VTCalendarTableViewCell.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/VTCalendarWeekView.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <algorithm>

namespace VantraCore {

namespace {

// The AL cases supply the arrows' accessibility labels and the AH cases their hints, both in
// setupForVoiceover().
enum class AccessibilityConstants { leftButtonAL, leftButtonAH, rightButtonAL, rightButtonAH };
enum class AutomationControl { leftButton, rightButton };

// Shared by registration and dequeuing; if the two used different strings, the grid would have no
// cell class registered for the one it asks for.
constexpr const char* cellReuseIdentifier = "VTCalendarCollectionViewCell";

} // namespace

// Sits outside the unnamed namespace because a template can only be specialized in a namespace
// that encloses its primary template.
template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::leftButtonAL, "LEFT_BUTTON_AL"},
        {AccessibilityConstants::leftButtonAH, "LEFT_BUTTON_AH"},
        {AccessibilityConstants::rightButtonAL, "RIGHT_BUTTON_AL"},
        {AccessibilityConstants::rightButtonAH, "RIGHT_BUTTON_AH"},
    };
};
// Has to precede the first use of this trait with the enum: specializing a template after it has
// been implicitly instantiated is ill-formed.
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::leftButton, "leftButton"},
        {AutomationControl::rightButton, "rightButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using MonthCalendar::CalendarDayState;
using MonthCalendar::MonthCalendarDayCell;
using MonthCalendar::MonthCalendarView;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;
using UIKit::NSLayoutRelation;

// Creates no children: build() needs sharedFromThis(), which works only once a shared_ptr owns the
// object, and that is never so inside a constructor.
VTCalendarView::VTCalendarView(UIKit::CGRect frame) : UIKit::UIView(frame) {}

void VTCalendarView::build() {
    UIKit::UIView::build();
    auto self = std::static_pointer_cast<VTCalendarView>(sharedFromThis());
    leftButton_ = IOComponent::createCustomButton(image(CommonAppImages::leftArrow));
    leftButton_->addTarget(self, &VTCalendarView::didSelectLeftButton,
                           UIKit::UIControl::Event::touchUpInside);
    rightButton_ = IOComponent::createCustomButton(image(CommonAppImages::darkRightArrow));
    rightButton_->addTarget(self, &VTCalendarView::didSelectRightButton,
                            UIKit::UIControl::Event::touchUpInside);
    calendarWeekView_ = UIKit::make<VTCalendarWeekView>();

    monthView_ = UIKit::make<MonthCalendarView>();
    monthView_->setCalendarDelegate(self);
    monthView_->setCalendarDataSource(self);
    monthView_->setPagingEnabled(true);
    monthView_->setShowsHorizontalScrollIndicator(false);
    // At most one day is selected at a time, which is why a single remembered cell and state are
    // enough for the redraw in didSelectDate().
    monthView_->setAllowsMultipleSelection(false);
    monthView_->setBackgroundColor(UIKit::UIColor::clear());

    // The hierarchy comes first because constraints between views can be activated only when those
    // views share an ancestor.
    buildHeirarchy();
    buildConstraints();
    registerCollectionViewCell();
    additionalSetup();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void VTCalendarView::buildHeirarchy() {
    addSubview(leftButton_);
    addSubview(rightButton_);
    addSubview(calendarWeekView_);
    addSubview(monthView_);
}

// Stacks the parts from the top edge down. With the default sizes halfPadding is 20 / 2 = 10, so
// the arrows span 10 to 54 and the weekday row 64 to 84, with the 284-point grid below. Nothing
// here ties the bottom edge, so the height of the whole view has to come from elsewhere.
void VTCalendarView::buildConstraints() {
    const UIKit::CGFloat halfPadding = arrowButtonVerticalPadding_ / 2;
    PlinthUI::constrain(rightButton_, YAxisAnchor::topAnchor, topAnchor(), NSLayoutRelation::equal,
                        halfPadding);
    // Trailing offsets are negative because a positive constant would push the button out past the
    // edge.
    PlinthUI::constrain(rightButton_, XAxisAnchor::trailingAnchor, trailingAnchor(), NSLayoutRelation::equal,
                        -Spacing::Horizontal::large);
    PlinthUI::constrain(rightButton_, DimensionAnchor::heightAnchor, arrowButtonHeight_);
    PlinthUI::constrain(rightButton_, DimensionAnchor::widthAnchor, arrowButtonHeight_);

    // The left arrow takes its top, height and width from the right one, so moving or resizing the
    // right arrow carries both along.
    PlinthUI::constrain(leftButton_, YAxisAnchor::topAnchor, rightButton_->topAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::none);
    PlinthUI::constrain(leftButton_, XAxisAnchor::trailingAnchor, rightButton_->leadingAnchor(),
                        NSLayoutRelation::equal, -Spacing::Horizontal::extraExtraLarge);
    PlinthUI::constrain(leftButton_, DimensionAnchor::heightAnchor, rightButton_->heightAnchor());
    PlinthUI::constrain(leftButton_, DimensionAnchor::widthAnchor, rightButton_->widthAnchor());

    PlinthUI::constrain(calendarWeekView_, DimensionAnchor::heightAnchor, weekViewHeight_);
    PlinthUI::constrain(calendarWeekView_, YAxisAnchor::topAnchor, rightButton_->bottomAnchor(),
                        NSLayoutRelation::equal, halfPadding);
    PlinthUI::constrainEdges(calendarWeekView_, PlinthUI::EdgeSets::horizontal(), nullptr,
                             NSLayoutRelation::equal,
                             {0, Spacing::Vertical::large, 0, Spacing::Vertical::large});

    PlinthUI::constrain(monthView_, DimensionAnchor::heightAnchor, monthViewHeight_);
    PlinthUI::constrain(monthView_, YAxisAnchor::topAnchor, calendarWeekView_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::none);
    // Taking the side edges from the weekday row keeps the day columns under their initials; a
    // change to the row's insets moves the grid as well.
    PlinthUI::constrainEdges(monthView_, PlinthUI::EdgeSets::horizontal(), calendarWeekView_);
}

void VTCalendarView::registerCollectionViewCell() {
    monthView_->registerCell<VTCalendarCollectionViewCell>(cellReuseIdentifier);
}

void VTCalendarView::additionalSetup() {
    setClipsToBounds(true);
}

void VTCalendarView::setupAutomationIdentifiers() {
    leftButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::leftButton));
    rightButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::rightButton));
}

void VTCalendarView::setupForVoiceover() {
    leftButton_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    leftButton_->setAccessibilityLabel(localized(AccessibilityConstants::leftButtonAL));
    leftButton_->setAccessibilityHint(localized(AccessibilityConstants::leftButtonAH));
    rightButton_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    rightButton_->setAccessibilityLabel(localized(AccessibilityConstants::rightButtonAL));
    rightButton_->setAccessibilityHint(localized(AccessibilityConstants::rightButtonAH));
}

// MARK: owner's operations

void VTCalendarView::enableDates(std::vector<Foundation::Date> dates) {
    // Order and duplicates do not matter, since the lookups scan the whole vector. With an empty
    // list every day stays grey and taps are ignored.
    enabledDates_ = std::move(dates);
}

void VTCalendarView::scrollToDate(Foundation::Date date) {
    monthView_->scrollToDate(date, true, false);
}

void VTCalendarView::reloadMonthView() {
    // The completion holds the view weakly, so a pending reload does not keep it alive, and does
    // nothing if the view has gone by then.
    std::weak_ptr<VTCalendarView> weak = std::static_pointer_cast<VTCalendarView>(sharedFromThis());
    monthView_->reloadData(std::nullopt, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        const auto shown = self->monthView_->visibleDates();
        // front() on an empty vector is undefined, so a grid with no month days ends the step
        // here.
        if (shown.monthDates.empty())
            return;
        self->monthView_->selectDates({self->firstEnabledDateInSelectedMonth(shown.monthDates.front().date)});
    });
}

void VTCalendarView::scrollToPreviousMonth() {
    // Takes the same path as a tap on the arrow; the handler does not use its sender.
    didSelectLeftButton(leftButton_.get());
}

void VTCalendarView::scrollToNextMonth() {
    didSelectRightButton(rightButton_.get());
}

void VTCalendarView::didSelectLeftButton(UIKit::UIButton*) {
    monthView_->scrollToSegment(MonthCalendarView::SegmentDestination::previous, true, true);
}

void VTCalendarView::didSelectRightButton(UIKit::UIButton*) {
    monthView_->scrollToSegment(MonthCalendarView::SegmentDestination::next, true, true);
}

// Compares by calendar day in the current calendar, so an enabled date at 15:30 matches a cell
// whose date is midnight of that day. It is a linear scan that runs for each current-month cell
// configured, so a long list makes drawing slower.
bool VTCalendarView::doesEnabledDatesContains(Foundation::Date date) const {
    const auto calendar = Foundation::Calendar::current();
    return std::any_of(enabledDates_.begin(), enabledDates_.end(),
                       [&](Foundation::Date enabled) { return calendar.isDate(enabled, date); });
}

// Finds the earliest enabled date in the given month, whatever the order of the list. With 20 May,
// 7 May and 3 June enabled, 1 May gives 7 May, while 1 July gives 1 July back because nothing
// matches. The result alone does not tell a match from the fallback, so callers that care must
// check it with doesEnabledDatesContains().
Foundation::Date VTCalendarView::firstEnabledDateInSelectedMonth(Foundation::Date monthFirstDate) const {
    const auto calendar = Foundation::Calendar::current();
    std::vector<Foundation::Date> inMonth;
    std::copy_if(enabledDates_.begin(), enabledDates_.end(), std::back_inserter(inMonth),
                 [&](Foundation::Date d) {
                     return calendar.isDate(d, monthFirstDate, Foundation::CalendarComponent::month);
                 });
    if (inMonth.empty())
        return monthFirstDate;
    return *std::min_element(inMonth.begin(), inMonth.end());
}

// Counts from the present moment at each call: with maxMonths_ at 11, 15 March leads to 15
// February of the next year. If the month arithmetic yields no date, the range shrinks to the
// current month.
Foundation::Date VTCalendarView::lastMonthOfRange() const {
    const auto now = Foundation::Date::now();
    return DateCalendar::dateByAddingMonth(now, maxMonths_).value_or(now);
}

// MARK: the month view's questions and notices

MonthCalendar::MonthCalendarConfiguration VTCalendarView::configureCalendar(MonthCalendarView&) {
    MonthCalendar::MonthCalendarConfiguration configuration;
    configuration.startDate = DateCalendar::startDateOfMonth(Foundation::Date::now());
    configuration.endDate = lastMonthOfRange();
    // Six rows fit any month: 31 days starting on a Saturday need 6 leading cells, and 6 + 31 = 37
    // exceeds the 35 cells of five rows.
    configuration.numberOfRows = 6;
    configuration.calendar = Foundation::Calendar::current();
    // Days of the neighbouring months fill the 42 cells. A 30-day month starting on a Wednesday
    // has 3 days before it and 9 after it; handleConfiguration() draws these fainter.
    configuration.generateInDates = MonthCalendar::InDateCellGeneration::forAllMonths;
    configuration.generateOutDates = MonthCalendar::OutDateCellGeneration::tillEndOfGrid;
    // Has to agree with the order of the initials in VTCalendarWeekView; changing one alone would
    // put the days under the wrong letters.
    configuration.firstDayOfWeek = 1; // Sunday
    return configuration;
}

std::shared_ptr<MonthCalendarDayCell> VTCalendarView::cellForItemAt(MonthCalendarView& calendar,
                                                                    Foundation::Date,
                                                                    const CalendarDayState& cellState,
                                                                    const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<VTCalendarCollectionViewCell>(
        calendar.dequeueReusableCalendarCell(cellReuseIdentifier, indexPath));
    // The grid must be given a cell, so a failed cast yields a plain one instead of null.
    if (!cell)
        return UIKit::make<MonthCalendarDayCell>();
    // A dequeued cell may still carry the text and look of another day, so both are set again each
    // time.
    cell->setTagName(cellState.text);
    handleConfiguration(cell.get(), &cellState);
    return cell;
}

void VTCalendarView::willDisplay(MonthCalendarView&, MonthCalendarDayCell& cell, Foundation::Date,
                                 const CalendarDayState& cellState, const Foundation::IndexPath&) {
    // Styles the cell again just before it appears, as the selection or the enabled dates may have
    // changed since it was prepared.
    handleConfiguration(&cell, &cellState);
}

// Resets the cell to a plain grey day, then upgrades it only if the day belongs to the month shown
// and is enabled. A null cell, a null state or a cell of another class is ignored.
void VTCalendarView::handleConfiguration(MonthCalendarDayCell* cell, const CalendarDayState* cellState) {
    auto* day = dynamic_cast<VTCalendarCollectionViewCell*>(cell);
    if (!day || !cellState)
        return;
    const bool isToday = DateCalendar::isToday(cellState->date);
    // The reset comes before the early returns so that a reused cell cannot keep the dark text or
    // selected look of its former day.
    day->updateCellStatus(false, isToday);
    day->setTagNameTextColor(VantraColor::greyDark()->withAlphaComponent(0.4));
    day->setupForVoiceover(false, *cellState);
    // Tested before the enabled dates, so an enabled day that merely fills another month's grid
    // stays faint and is never drawn as selected.
    if (cellState->dateBelongsTo != MonthCalendar::DateOwner::thisMonth) {
        day->setTagNameTextColor(VantraColor::greyDark()->withAlphaComponent(0.2));
        return;
    }
    if (!doesEnabledDatesContains(cellState->date))
        return;
    day->setTagNameTextColor(VantraColor::dark());
    day->updateCellStatus(cellState->isSelected, isToday);
    day->setupForVoiceover(true, *cellState);
}

void VTCalendarView::didSelectDate(MonthCalendarView&, Foundation::Date date, MonthCalendarDayCell* cell,
                                   const CalendarDayState& cellState) {
    if (!doesEnabledDatesContains(date))
        return; // a greyed day: the view neither redraws nor reports it
    // The cell of the date deselected last is redrawn only while it still shows that day: since
    // that deselection it may have scrolled away and been reused for another day.
    if (previousSelectedCell_ && previousSelectedCellState_) {
        // The owning month is compared as well as the date because one date can have two cells: 1
        // June appears on its own page and may also fill the end of May's grid.
        const auto shown = monthView_->cellState(*previousSelectedCell_);
        if (shown && shown->date == previousSelectedCellState_->date &&
            shown->dateBelongsTo == previousSelectedCellState_->dateBelongsTo)
            handleConfiguration(previousSelectedCell_.get(), &*previousSelectedCellState_);
    }
    // The cell may be null here; the redraw is then skipped, but the owner still hears of the
    // date.
    handleConfiguration(cell, &cellState);
    handleCellOnDidSelection(cellState);
}

void VTCalendarView::didDeselectDate(MonthCalendarView&, Foundation::Date date, MonthCalendarDayCell* cell,
                                     const CalendarDayState& cellState) {
    if (!doesEnabledDatesContains(date))
        return;
    // Shared ownership keeps the remembered cell valid until didSelectDate() redraws it. A null
    // cell clears the former one, so that redraw is skipped rather than applied to an older cell.
    previousSelectedCell_ =
        cell ? std::dynamic_pointer_cast<MonthCalendarDayCell>(cell->sharedFromThis()) : nullptr;
    previousSelectedCellState_ = cellState;
}

void VTCalendarView::handleCellOnDidSelection(const CalendarDayState& cellState) {
    // The owner is held weakly; once it is gone, the choice is dropped silently.
    if (auto delegate = delegate_.lock())
        delegate->calendarView(*this, cellState.date);
}

void VTCalendarView::didMonthChanged(Foundation::Date date) {
    // Calling an empty std::function throws, so an unset handler is skipped.
    if (monthUpdateHandler_)
        monthUpdateHandler_(date);
}

void VTCalendarView::didScrollToDateSegment(MonthCalendarView&,
                                            const MonthCalendar::DateSegmentInfo& visibleDates) {
    if (visibleDates.monthDates.empty())
        return;
    const Foundation::Date monthFirst = visibleDates.monthDates.front().date;
    // Runs before the date is picked below, so an owner that calls enableDates() inside its
    // handler affects which date this month selects.
    didMonthChanged(monthFirst);

    // Both arrows are restored first, so leaving the first or last month undoes the dimming. Only
    // the alpha changes; the buttons stay enabled.
    leftButton_->setAlpha(1);
    rightButton_->setAlpha(1);
    if (DateCalendar::isSameMonth(monthFirst, DateCalendar::startDateOfMonth(Foundation::Date::now())))
        leftButton_->setAlpha(0.5);
    if (DateCalendar::isSameMonth(monthFirst, lastMonthOfRange()))
        rightButton_->setAlpha(0.5);

    const Foundation::Date candidate = firstEnabledDateInSelectedMonth(monthFirst);
    // Checked again because the candidate may be the fallback date, which must not be selected in
    // the grid.
    if (doesEnabledDatesContains(candidate))
        monthView_->selectDates({candidate});
    else if (auto delegate = delegate_.lock())
        delegate->calendarView(*this, candidate); // the month has no enabled date: its 1st, unselected
}

} // namespace VantraCore
