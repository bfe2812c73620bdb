#pragma once
// One row of the appointment card: its text and its icon.

#include "VantraCore/Modules/FindCare/Common/VTAppointmentImageType.h"

#include <string>

namespace VantraCore {

struct IconTitleData {
    std::string title;
    VTAppointmentImageType imageType = VTAppointmentImageType::calendar;

    bool operator==(const IconTitleData&) const = default;
};

} // namespace VantraCore
