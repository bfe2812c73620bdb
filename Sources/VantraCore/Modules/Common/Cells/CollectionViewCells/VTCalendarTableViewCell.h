#pragma once
// One day of the month calendar: its number in a 40-point circle that is filled when the day is
// selected and ringed when it is today, and the day's spoken description for VoiceOver. The
// calendar view decides which days are enabled and which is selected; the cell draws what it
// is told.

#include "MonthCalendar/CalendarDayState.h"
#include "MonthCalendar/MonthCalendarDayCell.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace VantraCore {

class VTCalendarCollectionViewCell : public MonthCalendar::MonthCalendarDayCell {
public:
    explicit VTCalendarCollectionViewCell(UIKit::CGRect frame = {});
    void build() override;

    // Assigning sets the number's colour; the initial greyLight is not applied, so a fresh
    // cell's number is primary.
    const std::shared_ptr<UIKit::UIColor>& tagNameTextColor() const { return tagNameTextColor_; }
    virtual void setTagNameTextColor(std::shared_ptr<UIKit::UIColor> color);
    const std::string& tagName() const { return tagName_; }
    virtual void setTagName(std::string name);

    // Selected (true) fills the circle in primary with a white number, unselected leaves it
    // clear with a dark number; today adds a 1-point coolGrey ring.
    virtual void updateCellStatus(bool status, bool isCurrentDay = false);
    // The accent look at alpha 0.6; the ring is left as it is.
    virtual void highlightDefaultCellStatus(bool status);
    // Only days of the displayed month that are today or later are reachable, as a button that
    // names the day and says whether it can be or is chosen.
    void setupForVoiceover(bool isEnabledDates, const MonthCalendar::CalendarDayState& cellState);

    void layoutSubviews() override;

private:
    void roundTagView();

    std::shared_ptr<UIKit::UIView> tagView_;
    std::shared_ptr<Typorum::TypographyLabel> tagNameLabel_;
    std::shared_ptr<UIKit::UIColor> tagNameTextColor_;
    std::string tagName_;
};

} // namespace VantraCore
