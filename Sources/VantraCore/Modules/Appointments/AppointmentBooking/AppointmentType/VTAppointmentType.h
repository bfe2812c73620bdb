#pragma once
// The visit-type codes the app knows: an office visit and a video visit (listed, not bookable).

#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentType/VTAppointmentTypeImageAssets.h"

namespace VantraCore {

enum class VTAppointmentType { officeVisitCode, videoVisitCode };

template <> struct RawValues<VTAppointmentType> {
    static constexpr std::pair<VTAppointmentType, std::string_view> cases[] = {
        {VTAppointmentType::officeVisitCode, "95014"},
        {VTAppointmentType::videoVisitCode, "95015"},
    };
};

inline std::shared_ptr<UIKit::UIImage> imageIcon(VTAppointmentType type) {
    return image(type == VTAppointmentType::videoVisitCode ? VTAppointmentTypeImageAssets::videoVisit
                                                           : VTAppointmentTypeImageAssets::officeVisit);
}

} // namespace VantraCore
