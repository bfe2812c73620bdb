/*
 * Assembles the location detail and pushes it. start() unpacks its input, then makes service, view
 * model and screen in that order, since each is handed to the next.
 */
#include "VantraCore/Modules/Location/Detail/VTLocationDetailCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailModel.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailViewController.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailViewModel.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationService.h"

namespace VantraCore {

VTLocationDetailCoordinator::VTLocationDetailCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)) {}

void VTLocationDetailCoordinator::start(const std::any& data) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must
    // match exactly; a shared pointer to the model would not do.
    const auto* input = std::any_cast<VTLocationDetailModel>(&data);
    auto navigationController = navigationController_.lock();
    if (!input || !navigationController)
        return;
    auto service = std::make_shared<VTLocationService>(VTNetworkManager::shared(),
                                                       VantraCoreServices::shared().vtwsServiceManager());
    auto viewModel = UIKit::make<VTLocationDetailViewModel>(*input, std::move(service));
    // shared_from_this() requires the coordinator itself to be owned by a shared_ptr.
    auto screen = UIKit::make<VTLocationDetailViewController>(viewModel, shared_from_this());
    // Connected before the push, so the view model has its screen by the time it appears.
    viewModel->setView(screen);
    navigationController->pushViewController(screen, true);
}

} // namespace VantraCore
