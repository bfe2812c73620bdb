#pragma once
// Who hears that a card of the dashboard's clinics row was tapped: the row and the
// carousel's index path of the card (its item is the card's position).

#include "Foundation/IndexPath.h"

namespace VantraCore {

class VTClinicListTableCell;

class VTClinicListTableCellDelegate {
public:
    virtual ~VTClinicListTableCellDelegate() = default;
    virtual void didSelectClinic(VTClinicListTableCell& cell, const Foundation::IndexPath& indexPath) = 0;
};

} // namespace VantraCore
