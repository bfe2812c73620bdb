#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewModel.h"

namespace VantraCore {

void VTCommentsCoordinator::start(const std::any& data) {
    const auto* model = std::any_cast<VTCommentsModel>(&data);
    if (!model)
        return;
    auto navigation =
        model->parentNavigationController ? model->parentNavigationController : navigationController();
    // The view model keeps the record without its two references: the client and the navigation
    // controller both hold the editor while it shows, so holding them back would make a cycle.
    auto kept = *model;
    kept.delegate.reset();
    kept.parentNavigationController.reset();
    auto viewModel = std::make_shared<VTCommentsViewModel>(std::move(kept));
    auto screen = UIKit::make<VTCommentsViewController>(viewModel, shared_from_this());
    screen->setTitle(model->title);
    screen->setDelegate(model->delegate);
    if (navigation)
        navigation->pushViewController(screen, true);
}

} // namespace VantraCore
