#pragma once
// The owner of a TimeSlotView: hears the selected slot and every change of the content size.

#include <memory>

namespace VantraCore {

class TimeSlotDataSource;
class TimeSlotView;

class TimeSlotViewDelegate {
public:
    virtual ~TimeSlotViewDelegate() = default;
    // timeSlotView(_:didSelectItem:): the selected slot, or nullptr when the tap cleared it.
    virtual void didSelectItem(TimeSlotView& view, const std::shared_ptr<TimeSlotDataSource>& item) = 0;
    virtual void timeSlotViewDidChangeContentSize() = 0;
};

} // namespace VantraCore
