#pragma once
// A placeholder row of the home dashboard, titled "RX Ready for Refill".

#include "VantraCore/Modules/Home/TableViewCells/PlaceholderTableCell.h"

namespace VantraCore {

class RxReadyForRefillTableCell final : public PlaceholderTableCell {
public:
    explicit RxReadyForRefillTableCell(CellStyle style = CellStyle::default_,
                                       std::string reuseIdentifier = {})
        : PlaceholderTableCell(style, std::move(reuseIdentifier), "RX Ready for Refill") {}
};

} // namespace VantraCore
