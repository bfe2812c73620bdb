/*
 * Draws one day of a month grid and gives it a spoken description. build() makes the circle and
 * its number once; after that the text comes in through setTagName, the look through
 * updateCellStatus or highlightDefaultCellStatus, and the VoiceOver state through
 * setupForVoiceover. The text has to be set before setupForVoiceover, which reads tagName_ for the
 * spoken day. The two look methods paint over each other, so the last call decides the fill, the
 * alpha and the number's colour.
 */
#include "VantraCore/Modules/Common/Cells/CollectionViewCells/VTCalendarTableViewCell.h"

#include "DateCalendar/Classes/Extension/DateComparisons.h"
#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Extensions/DateExtensions.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {

enum class AccessibilityConstants {
    calendarTodayAL,
    calendarDateAvailableAH,
    calendarDateUnavailableAH,
    calendarSelectedDateAH
};

// Being in the unnamed namespace, these enums are types of this source file alone. Other cells
// declare enums of the same names, and their RawValues specializations do not clash with these at
// link time.
enum class AutomationControl { tagView, tagNameLabel };

} // namespace

// Nothing ties this table to the enum at compile time: a new enumerator compiles without a row
// here, so add both together. The specialization also has to stand before the first use of
// RawValues for this type.
template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::calendarTodayAL, "CALENDAR_TODAY_AL"},
        {AccessibilityConstants::calendarDateAvailableAH, "CALENDAR_SLOTS_DATE_AVAILABLE_AH"},
        {AccessibilityConstants::calendarDateUnavailableAH, "CALENDAR_SLOTS_DATE_UNAVAILABLE_AH"},
        {AccessibilityConstants::calendarSelectedDateAH, "CALENDAR_SLOTS_SELECTED_DATE_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::tagView, "tagView"},
        {AutomationControl::tagNameLabel, "tagNameLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::DimensionAnchor;
using PlinthUI::YAxisAnchor;
using UIKit::NSLayoutAttribute;

VTCalendarCollectionViewCell::VTCalendarCollectionViewCell(UIKit::CGRect frame)
    : MonthCalendar::MonthCalendarDayCell(frame) {}

void VTCalendarCollectionViewCell::build() {
    MonthCalendar::MonthCalendarDayCell::build();
    tagView_ = IOComponent::createView(VantraColor::white());
    tagNameLabel_ =
        IOComponent::createLabel(VantraTypography::tag().fixed(), std::nullopt, VantraColor::primary());
    tagNameLabel_->setTextAlignment(UIKit::NSTextAlignment::center);
    tagNameTextColor_ = VantraColor::greyLight();

    // The circle sits on the cell itself, above the content view, with the number inside it.
    addSubview(tagView_);
    tagView_->addSubview(tagNameLabel_);

    // This is what places the circle vertically. The circle has a size and a horizontal centre of
    // its own but no top; the label's edges are tied to it below, so pinning the label to the
    // content view's top pulls the circle there too.
    PlinthUI::constrain(tagNameLabel_, YAxisAnchor::topAnchor, contentView()->topAnchor(),
                        UIKit::NSLayoutRelation::equal, Spacing::Vertical::none);
    PlinthUI::constrain(tagView_, DimensionAnchor::heightAnchor, Spacing::Vertical::extraLarge);
    PlinthUI::constrain(tagView_, DimensionAnchor::widthAnchor, Spacing::Horizontal::extraLarge);
    // Horizontally the circle is centred in its seventh of the calendar's width.
    PlinthUI::constrain(tagView_, NSLayoutAttribute::centerX, NSLayoutAttribute::centerX, sharedFromThis());
    PlinthUI::constrainEdges(tagNameLabel_, UIKit::NSDirectionalRectEdge::all(), tagView_);

    tagView_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::tagView));
    tagNameLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::tagNameLabel));
}

void VTCalendarCollectionViewCell::setTagNameTextColor(std::shared_ptr<UIKit::UIColor> color) {
    tagNameTextColor_ = std::move(color);
    tagNameLabel_->setTextColor(tagNameTextColor_);
}

void VTCalendarCollectionViewCell::setTagName(std::string name) {
    tagName_ = std::move(name);
    tagNameLabel_->setText(tagName_);
}

// Half the height makes a circle only while width and height are equal: a 40-point view gets a
// radius of 20. Before the first layout the frame can still be empty and the radius 0, which is
// why layoutSubviews runs this again.
void VTCalendarCollectionViewCell::roundTagView() {
    tagView_->layer()->setCornerRadius(tagView_->frame().height() / 2);
    tagView_->setClipsToBounds(true);
}

void VTCalendarCollectionViewCell::updateCellStatus(bool status, bool isCurrentDay) {
    tagView_->setBackgroundColor(status ? VantraColor::primary() : UIKit::UIColor::clear());
    // Undoes the 0.6 a previous highlightDefaultCellStatus may have left on a reused cell.
    tagView_->setAlpha(1);
    roundTagView();
    tagView_->layer()->setBorderWidth(isCurrentDay ? 1 : 0);
    tagView_->layer()->setBorderColor(
        (isCurrentDay ? VantraColor::coolGrey() : UIKit::UIColor::clear())->cgColor());
    tagNameLabel_->setTextColor(status ? VantraColor::white() : VantraColor::dark());
}

void VTCalendarCollectionViewCell::highlightDefaultCellStatus(bool status) {
    tagView_->setBackgroundColor(status ? VantraColor::accent() : UIKit::UIColor::clear());
    // The number is a subview of the circle, so it is dimmed along with the fill.
    tagView_->setAlpha(0.6);
    roundTagView();
    tagNameLabel_->setTextColor(status ? VantraColor::white() : VantraColor::dark());
}

void VTCalendarCollectionViewCell::setupForVoiceover(bool isEnabledDates,
                                                     const MonthCalendar::CalendarDayState& cellState) {
    // Everything is switched off first because cells are reused: a cell that showed a reachable
    // day and now shows a past one must not stay reachable through the early return below. The old
    // label and hint may remain set, but no element offers them.
    setIsAccessibilityElement(false);
    tagView_->setIsAccessibilityElement(false);
    tagNameLabel_->setIsAccessibilityElement(false);

    const bool isToday = DateCalendar::isToday(cellState.date);
    const bool ownMonth = cellState.dateBelongsTo == MonthCalendar::DateOwner::thisMonth;
    // Today needs its own test, since a date that stands for the start of the day is already past.
    // At 15:00 today's midnight gives -54000 seconds and would fail the second test alone. The
    // month test comes first, so today is skipped as well where it appears among a neighbouring
    // month's days.
    if (!ownMonth || !(isToday || cellState.date.timeIntervalSinceNow() >= 0))
        return; // past days and the neighbouring months' days are not reachable

    const std::string dayText = tagName_ + getDateSuffix(cellState.date);
    const std::string weekday =
        DateCalendar::toString(cellState.date, DateCalendar::DateFormatType::EEEE(), std::nullopt);
    const std::string month = DateCalendar::toString(
        cellState.date, DateCalendar::DateFormatType::custom(rawValue(DateTimeFormats::format5)),
        std::nullopt);

    tagView_->setIsAccessibilityElement(true);
    tagView_->setAccessibilityTraits(UIKit::UIAccessibilityTraits::button);
    tagView_->setAccessibilityLabel(
        isToday ? Foundation::String::format(localized(AccessibilityConstants::calendarTodayAL),
                                             {weekday, dayText, month})
                : weekday + " " + dayText + " " + month);
    // Availability outranks selection: a selected day that is not enabled still gets the
    // unavailable hint.
    AccessibilityConstants hint = AccessibilityConstants::calendarDateUnavailableAH;
    if (isEnabledDates)
        hint = cellState.isSelected ? AccessibilityConstants::calendarSelectedDateAH
                                    : AccessibilityConstants::calendarDateAvailableAH;
    tagView_->setAccessibilityHint(localized(hint));
}

void VTCalendarCollectionViewCell::layoutSubviews() {
    // The base call comes first so that the circle has its new frame when the radius is taken from
    // it.
    MonthCalendar::MonthCalendarDayCell::layoutSubviews();
    roundTagView();
}

} // namespace VantraCore
