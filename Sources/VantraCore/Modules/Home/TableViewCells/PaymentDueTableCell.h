#pragma once
// A placeholder row of the home dashboard, titled "Payment Due".

#include "VantraCore/Modules/Home/TableViewCells/PlaceholderTableCell.h"

namespace VantraCore {

class PaymentDueTableCell final : public PlaceholderTableCell {
public:
    explicit PaymentDueTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : PlaceholderTableCell(style, std::move(reuseIdentifier), "Payment Due") {}
};

} // namespace VantraCore
