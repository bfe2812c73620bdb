/*
 * Builds the search screen with its services and view model, pushes it, and later opens the
 * screens that a search leads to. start() installs the transition as the navigation controller's
 * delegate, and every way out goes through leavingSearch(), which removes it again and hands back
 * the controller to navigate on. The onward coordinators come from the creators' table, except the
 * filter's, which is made directly. When the navigation controller is gone, each of these calls
 * does nothing.
 */
#include "VantraCore/Modules/FindCare/Search/VTFindCareCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationControllerDelegate.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTWSServiceManager.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterCoordinator.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterInput.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareViewModel.h"
#include "VantraCore/Modules/FindCare/Search/ViewController/VTFindCareViewController.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinatorInput.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailModel.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinatorInput.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationService.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"
#include "VantraCore/NetworkServices/Services/Speciality/VTSpecialityService.h"

namespace VantraCore {

// The controller is stored weakly, so the reference passed in ends with construction and someone
// else has to own it. The transition is owned here, for as long as the coordinator lives.
VTFindCareCoordinator::VTFindCareCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)),
      transitionCoordinator_(VTCoordinatorCreators::make(VTCoordinatorCreators::shared().findCareTransition,
                                                         "findCareTransition")) {}

void VTFindCareCoordinator::start() {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    const auto& networkManager = VTNetworkManager::shared();
    auto& hub = VantraCoreServices::shared();
    auto practitionerService =
        std::make_shared<VTPractitionerService>(networkManager, hub.fhirServiceManager());
    auto specialityService = std::make_shared<VTSpecialityService>(networkManager, hub.vtwsServiceManager());
    auto locationService = std::make_shared<VTLocationService>(networkManager, hub.vtwsServiceManager());
    auto viewModel = UIKit::make<VTFindCareViewModel>(
        std::move(practitionerService), std::move(specialityService), std::move(locationService));
    // shared_from_this() needs a coordinator already owned by a shared_ptr; on one built on the
    // stack it throws. The screen takes the view model at construction, so the link back to the
    // screen can only be set afterwards.
    auto screen = UIKit::make<VTFindCareViewController>(viewModel, shared_from_this());
    viewModel->setView(screen);
    // Set before the push, so that the delegate is in place when the controller looks for an
    // animation. It may be null, and the push then uses the standard one.
    navigationController->setDelegate(transitionCoordinator_);
    navigationController->pushViewController(screen, true);
}

// Clearing the delegate is a side effect that callers rely on, so call this only when about to
// navigate. Only start() sets the delegate in this class; coming back to the search does not
// restore it.
std::shared_ptr<UIKit::UINavigationController> VTFindCareCoordinator::leavingSearch() const {
    auto navigationController = navigationController_.lock();
    if (navigationController)
        navigationController->setDelegate(nullptr);
    return navigationController;
}

void VTFindCareCoordinator::presentFilterViewController(
    const std::shared_ptr<VTFindCareViewControllerDelegate>& delegate,
    const std::vector<VTFindCareFilter>& selectedFilters) {
    auto navigationController = leavingSearch();
    if (!navigationController)
        return;
    // The local reference ends when this function returns; the coordinator outlives the call only
    // if something that start() sets up holds on to it.
    auto filter = std::make_shared<VTFindCareFilterCoordinator>(navigationController);
    filter->start(VTFindCareFilterInput{delegate, selectedFilters, VTFilterScreenType::all});
}

void VTFindCareCoordinator::navigateToPractitionerDetails(const VTPractitionerDetailInput& data) {
    // The delegate is cleared before the table is asked, so it stays cleared even when the table
    // yields no coordinator and nothing opens.
    if (auto navigationController = leavingSearch())
        if (auto next = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().practitionerDetail,
                                                    "practitionerDetail", navigationController))
            next->start(data);
}

void VTFindCareCoordinator::navigateToLocationDetails(const std::shared_ptr<VTLocationModel>& data) {
    if (auto navigationController = leavingSearch())
        if (auto next = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().locationDetail,
                                                    "locationDetail", navigationController))
            next->start(VTLocationDetailModel{std::nullopt, data});
}

void VTFindCareCoordinator::navigateToLocationSearch(
    const std::shared_ptr<VTLocationSearchViewControllerDelegate>& delegate) {
    // Asks for the place search to be presented, not pushed, and passes on the delegate that is to
    // hear from it.
    if (auto navigationController = leavingSearch())
        if (auto next = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().locationSearch,
                                                    "locationSearch", navigationController))
            next->start(VTLocationSearchCoordinatorInput{VTViewControllerPresenterType::present, delegate});
}

void VTFindCareCoordinator::navigateToSpecialityDetail(const VTSpecialityDetailCoordinatorInput& data) {
    if (auto navigationController = leavingSearch())
        if (auto next = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().specialityDetail,
                                                    "specialityDetail", navigationController))
            next->start(data);
}

} // namespace VantraCore
