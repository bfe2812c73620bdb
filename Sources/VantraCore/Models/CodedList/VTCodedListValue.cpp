/*
 * Reads a coded entry from two keyed strings and writes it back under the same keys, which must
 * stay equal in both directions.
 */
#include "VantraCore/Models/CodedList/VTCodedListValue.h"

#include "Foundation/Decoder.h"
#include "Foundation/Encoder.h"

namespace VantraCore {

VTCodedListValue::VTCodedListValue(const Foundation::Decoder& decoder)
    : code(decoder.decode<std::string>("code")), display(decoder.decode<std::string>("display")) {}

void VTCodedListValue::encode(Foundation::Encoder& encoder) const {
    encoder.encode("code", code);
    encoder.encode("display", display);
}

} // namespace VantraCore
