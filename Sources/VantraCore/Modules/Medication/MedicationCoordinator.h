#pragma once
// The medication tab's coordinator: pushes the placeholder screen.

#include "VantraCore/Modules/Common/Placeholder/PlaceholderTabCoordinator.h"
#include "VantraCore/Modules/Medication/MedicationViewController.h"

namespace VantraCore {

class MedicationCoordinator final : public PlaceholderTabCoordinator<MedicationViewController> {
public:
    using PlaceholderTabCoordinator::PlaceholderTabCoordinator;
};

} // namespace VantraCore
