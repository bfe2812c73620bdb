#pragma once
// A placeholder row of the home dashboard, titled "Health Guide".

#include "VantraCore/Modules/Home/TableViewCells/PlaceholderTableCell.h"

namespace VantraCore {

class HealthGuideTableCell final : public PlaceholderTableCell {
public:
    explicit HealthGuideTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : PlaceholderTableCell(style, std::move(reuseIdentifier), "Health Guide") {}
};

} // namespace VantraCore
