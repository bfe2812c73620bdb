#pragma once
// Hears the review footer's switch.

namespace UIKit {
class UISwitch;
}

namespace VantraCore {

class VTReviewAppointmentFooterViewDelegate {
public:
    virtual ~VTReviewAppointmentFooterViewDelegate() = default;
    virtual void didToggleSwitch(UIKit::UISwitch& toggleSwitch) = 0;
};

} // namespace VantraCore
