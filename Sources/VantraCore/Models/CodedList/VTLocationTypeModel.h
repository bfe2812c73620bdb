#pragma once
// A care-location type of the find-care filter (an HL7 RoleCode).

#include "VantraCore/Models/CodedList/VTCodedListValue.h"

namespace VantraCore {

struct VTLocationTypeModel : VTCodedListValue {
    using VTCodedListValue::VTCodedListValue;
};

} // namespace VantraCore
