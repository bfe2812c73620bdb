#pragma once
// The messages tab's screen while the tab has no content.

#include "VantraCore/Modules/Common/Placeholder/PlaceholderTabViewController.h"

namespace VantraCore {

class MessagesViewController final : public PlaceholderTabViewController {};

} // namespace VantraCore
