#pragma once
// Sizes a TimeSlotView to its chips: receives the content height whenever it changes.

#include "UIKit/CGFloat.h"

namespace VantraCore {

class TimeSlotViewUpdateDelegate {
public:
    virtual ~TimeSlotViewUpdateDelegate() = default;
    virtual void updateTimeSlotViewHeight(UIKit::CGFloat height) = 0;
};

} // namespace VantraCore
