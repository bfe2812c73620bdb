#pragma once
// A placeholder row of the home dashboard, titled "Lab Test Results".

#include "VantraCore/Modules/Home/TableViewCells/PlaceholderTableCell.h"

namespace VantraCore {

class LabTestResultsTableCell final : public PlaceholderTableCell {
public:
    explicit LabTestResultsTableCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {})
        : PlaceholderTableCell(style, std::move(reuseIdentifier), "Lab Test Results") {}
};

} // namespace VantraCore
