#pragma once
// One speciality of the "ReasonsForVisit" list: its code, its name and the reasons for a visit
// a patient may give when booking with a practitioner of that speciality.

#include "VantraCore/Models/CodedList/VTReasonForVisitModel.h"
#include "VantraCore/Models/Protocols/VTPrimaryCellProtocol.h"

#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

struct VTSpecialityModel : VTPrimaryCellProtocol {
    std::string code;
    std::string display;
    // Absent when the list gives none (member missing or null).
    std::optional<std::vector<VTReasonForVisitModel>> reasonsForVisit;

    VTSpecialityModel(std::string code, std::string display,
                      std::optional<std::vector<VTReasonForVisitModel>> reasonsForVisit = std::nullopt);
    explicit VTSpecialityModel(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;

    // The capitalised display ("FAMILY MEDICINE" → "Family Medicine").
    std::string title() const override;
};

} // namespace VantraCore
