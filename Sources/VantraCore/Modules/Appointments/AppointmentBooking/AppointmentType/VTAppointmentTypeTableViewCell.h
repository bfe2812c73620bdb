#pragma once
// A visit-type row: the icon-row card (white, rounded, light grey border, 20 points in at the
// sides, 12 points below), read by VoiceOver as one button with the visit-type hint.

#include "VantraCore/Modules/Common/Views/VTRowIconCarrotTableCell.h"

#include <string>

namespace VantraCore {

class VTAppointmentTypeTableViewCell final : public VTRowIconCarrotTableCell {
public:
    explicit VTAppointmentTypeTableViewCell(CellStyle style = CellStyle::default_,
                                            std::string reuseIdentifier = {});

protected:
    std::string accessibilityHintText() const override;
};

} // namespace VantraCore
