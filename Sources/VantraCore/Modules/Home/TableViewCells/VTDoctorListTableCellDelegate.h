#pragma once
// Who hears that a card of the dashboard's doctors row was tapped: the row and the
// carousel's index path of the card (its item is the card's position).

#include "Foundation/IndexPath.h"

namespace VantraCore {

class VTDoctorListTableCell;

class VTDoctorListTableCellDelegate {
public:
    virtual ~VTDoctorListTableCellDelegate() = default;
    virtual void didSelectDoctor(VTDoctorListTableCell& cell, const Foundation::IndexPath& indexPath) = 0;
};

} // namespace VantraCore
