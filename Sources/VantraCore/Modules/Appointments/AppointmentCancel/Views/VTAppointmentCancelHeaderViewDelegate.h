#pragma once
// Who hears a tap on a cancellation section header, by section number.

#include <cstdint>

namespace VantraCore {

class VTAppointmentCancelHeaderViewDelegate {
public:
    virtual ~VTAppointmentCancelHeaderViewDelegate() = default;
    virtual void didTapHeaderView(std::int64_t index) = 0;
};

} // namespace VantraCore
