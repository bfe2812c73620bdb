#pragma once
// A visit type the booking flow offers ("95014" office visit, "95015" video visit).

#include "VantraCore/Models/CodedList/VTCodedListValue.h"

namespace VantraCore {

struct VTAppointmentTypeModel : VTCodedListValue {
    using VTCodedListValue::VTCodedListValue;
};

} // namespace VantraCore
