/*
 * Turns a tap in the carousel into a didSelectDoctor() call; the locked pointer keeps the delegate
 * alive meanwhile.
 */
#include "VantraCore/Modules/Home/TableViewCells/VTDoctorListTableCell.h"

namespace VantraCore {

void VTDoctorListTableCell::didSelectItemAt(UIKit::UICollectionView& /*collectionView*/,
                                            const Foundation::IndexPath& indexPath) {
    if (auto receiver = delegate())
        receiver->didSelectDoctor(*this, indexPath);
}

} // namespace VantraCore
