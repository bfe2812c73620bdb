#pragma once
// A reason for a visit, offered for the specialities it belongs to.

#include "VantraCore/Models/CodedList/VTCodedListValue.h"

namespace VantraCore {

struct VTReasonForVisitModel : VTCodedListValue {
    using VTCodedListValue::VTCodedListValue;
};

} // namespace VantraCore
