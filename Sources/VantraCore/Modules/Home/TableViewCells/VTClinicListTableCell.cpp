/*
 * Turns a tap in the carousel into a didSelectClinic() call; the locked pointer keeps the delegate
 * alive meanwhile.
 */
#include "VantraCore/Modules/Home/TableViewCells/VTClinicListTableCell.h"

namespace VantraCore {

void VTClinicListTableCell::didSelectItemAt(UIKit::UICollectionView& /*collectionView*/,
                                            const Foundation::IndexPath& indexPath) {
    if (auto receiver = delegate())
        receiver->didSelectClinic(*this, indexPath);
}

} // namespace VantraCore
