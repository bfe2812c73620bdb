#pragma once
// A spoken language of the find-care filter (a BCP-47 code).

#include "VantraCore/Models/CodedList/VTCodedListValue.h"

namespace VantraCore {

struct VTLanguageModel : VTCodedListValue {
    using VTCodedListValue::VTCodedListValue;
};

} // namespace VantraCore
