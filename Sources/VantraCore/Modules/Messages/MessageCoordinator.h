#pragma once
// The messages tab's coordinator: pushes the placeholder screen.

#include "VantraCore/Modules/Common/Placeholder/PlaceholderTabCoordinator.h"
#include "VantraCore/Modules/Messages/MessagesViewController.h"

namespace VantraCore {

class MessageCoordinator final : public PlaceholderTabCoordinator<MessagesViewController> {
public:
    using PlaceholderTabCoordinator::PlaceholderTabCoordinator;
};

} // namespace VantraCore
