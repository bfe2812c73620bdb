#pragma once
// The base class of a month calendar's day cells; apps subclass it for their own look.

#include "UIKit/UICollectionViewCell.h"

namespace MonthCalendar {

class MonthCalendarDayCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
};

} // namespace MonthCalendar
