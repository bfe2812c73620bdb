#pragma once
// A reason a patient can give for cancelling an appointment.

#include "VantraCore/Models/CodedList/VTCodedListValue.h"

namespace VantraCore {

struct VTReasonForCancelModel : VTCodedListValue {
    using VTCodedListValue::VTCodedListValue;
};

} // namespace VantraCore
