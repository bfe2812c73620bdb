#pragma once
// The profile's rows: the hub's patient as eight title-and-value lines, values exactly as the
// patient model holds them (empty without a patient), and the log-out through the root
// coordinator. Main thread only.

#include "VantraCore/Modules/Common/Cells/TableViewCells/VTSecondaryTableViewCellItem.h"

#include <vector>

namespace VantraCore {

class ProfileViewModel {
public:
    // Name, phone, e-mail, gender, date of birth, marital status, language, address.
    const std::vector<VTSecondaryTableViewCellItem>& dataSource() const { return dataSource_; }
    // Rebuilds the rows from the patient the hub holds now.
    void createProfileDataSource();
    // Signs out at once through the hub's root coordinator; nothing without one.
    void didTapLogout();

private:
    std::vector<VTSecondaryTableViewCellItem> dataSource_;
};

} // namespace VantraCore
