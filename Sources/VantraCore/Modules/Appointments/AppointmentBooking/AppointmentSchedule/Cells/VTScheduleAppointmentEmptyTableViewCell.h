#pragma once
// The row of a month (or day) without free slots: "No appointments available" under a line.

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace VantraCore {

class VTScheduleAppointmentEmptyTableViewCell final : public UIKit::UITableViewCell {
public:
    explicit VTScheduleAppointmentEmptyTableViewCell(CellStyle style = CellStyle::default_,
                                                     std::string reuseIdentifier = {})
        : UITableViewCell(style, std::move(reuseIdentifier)) {}
    void build() override;
};

} // namespace VantraCore
