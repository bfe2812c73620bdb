#pragma once
// The my health tab's screen while the tab has no content.

#include "VantraCore/Modules/Common/Placeholder/PlaceholderTabViewController.h"

namespace VantraCore {

class MyHealthViewController : public PlaceholderTabViewController {};

} // namespace VantraCore
