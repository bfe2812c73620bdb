#pragma once
// How the reason, visit-type and location coordinators start their step: only an input record
// of the step's own type opens it; the view model is made from the input's copy of the booking
// record, the screen from the view model and the input's delegate, and the screen is pushed,
// animated, on the steps' stack.

#include "UIKit/UINavigationController.h"
#include "UIKit/UIView.h"

#include <any>
#include <memory>

namespace VantraCore {

class VTAppointmentService;

// The appointment service over the shared network manager and the hub's backend manager.
std::shared_ptr<VTAppointmentService> makeBookingAppointmentService();

template <class Input, class Screen, class MakeViewModel>
void pushBookingStep(const std::any& data, const std::weak_ptr<UIKit::UINavigationController>& navigation,
                     MakeViewModel makeViewModel) {
    const auto* input = std::any_cast<Input>(&data);
    auto navigationController = navigation.lock();
    if (!input || !navigationController)
        return;
    auto viewModel = makeViewModel(input->transaction);
    auto screen = UIKit::make<Screen>(viewModel, input->delegate.lock());
    viewModel->setView(screen);
    navigationController->pushViewController(screen, true);
}

} // namespace VantraCore
