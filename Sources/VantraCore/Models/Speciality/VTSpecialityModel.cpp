/*
 * Builds, decodes and encodes a speciality under the same three keys, and derives its list title
 * from the stored display on each call.
 */
#include "VantraCore/Models/Speciality/VTSpecialityModel.h"

#include "Foundation/Decoder.h"
#include "Foundation/Encoder.h"
#include "Foundation/String.h"

namespace VantraCore {

VTSpecialityModel::VTSpecialityModel(std::string code, std::string display,
                                     std::optional<std::vector<VTReasonForVisitModel>> reasonsForVisit)
    : code(std::move(code)), display(std::move(display)), reasonsForVisit(std::move(reasonsForVisit)) {}

VTSpecialityModel::VTSpecialityModel(const Foundation::Decoder& decoder)
    : code(decoder.decode<std::string>("code")), display(decoder.decode<std::string>("display")),
      reasonsForVisit(decoder.decodeIfPresent<std::vector<VTReasonForVisitModel>>("reasonsForVisit")) {}

// The keys must match those of the decoding constructor, or a saved speciality could not be read
// back. Absent reasons go through encodeIfPresent, the counterpart of decodeIfPresent.
void VTSpecialityModel::encode(Foundation::Encoder& encoder) const {
    encoder.encode("code", code);
    encoder.encode("display", display);
    encoder.encodeIfPresent("reasonsForVisit", reasonsForVisit);
}

std::string VTSpecialityModel::title() const {
    return Foundation::String::capitalized(display);
}

} // namespace VantraCore
