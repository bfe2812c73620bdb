#pragma once
// A placeholder row of the home dashboard, titled "Promotional Cards".

#include "VantraCore/Modules/Home/TableViewCells/PlaceholderTableCell.h"

namespace VantraCore {

class PromotionalTableCell final : public PlaceholderTableCell {
public:
    explicit PromotionalTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : PlaceholderTableCell(style, std::move(reuseIdentifier), "Promotional Cards") {}
};

} // namespace VantraCore
