#pragma once
// The medication tab's screen while the tab has no content.

#include "VantraCore/Modules/Common/Placeholder/PlaceholderTabViewController.h"

namespace VantraCore {

class MedicationViewController : public PlaceholderTabViewController {};

} // namespace VantraCore
