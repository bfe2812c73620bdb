#pragma once
// What the appointment card shows: a title and up to three icon rows (practitioner, date,
// visit); a row without data is hidden. Appointments and services still to be scheduled adopt it.

#include "VantraCore/Modules/FindCare/Common/IconTitleData.h"

#include <optional>
#include <string>

namespace VantraCore {

class VTAppointmentCellDatasource {
public:
    virtual ~VTAppointmentCellDatasource() = default;
    virtual std::string title() const = 0;
    virtual std::optional<IconTitleData> practionerInfo() const = 0;
    virtual std::optional<IconTitleData> calenderInfo() const = 0;
    virtual std::optional<IconTitleData> visitInfo() const = 0;
};

} // namespace VantraCore
