#pragma once
// What the notes editor opens with. Title and placeholder come already localised; without a
// parent navigation controller the editor is pushed on its coordinator's own. The record holds
// the client strongly; the editor screen keeps it weakly.

#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsType.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewControllerDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UINavigationController;
}

namespace VantraCore {

struct VTCommentsModel {
    VTCommentsModel(std::optional<std::string> title, std::optional<std::string> text,
                    std::optional<std::string> placeHolderText,
                    std::shared_ptr<UIKit::UINavigationController> parentNavigationController,
                    std::shared_ptr<VTCommentsViewControllerDelegate> delegate)
        : title(std::move(title)), text(std::move(text)), placeHolderText(std::move(placeHolderText)),
          parentNavigationController(std::move(parentNavigationController)), delegate(std::move(delegate)) {}

    std::optional<std::string> title;
    VTCommentsType type = VTCommentsType::editable;
    std::optional<std::string> text;
    std::optional<std::string> placeHolderText;
    std::shared_ptr<UIKit::UINavigationController> parentNavigationController;
    std::shared_ptr<VTCommentsViewControllerDelegate> delegate;
};

} // namespace VantraCore
