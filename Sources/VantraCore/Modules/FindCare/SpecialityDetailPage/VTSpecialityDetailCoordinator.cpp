/*
 * Builds the speciality page from type-erased input, pushes it, and leads on from it to the
 * search, practitioner and filter screens. The page gets this coordinator when it is built and
 * calls back into it for each move. Every method locks the weak navigation controller first and
 * returns if it has gone. The moves away from the page also set that controller's one delegate
 * before the next coordinator starts, because the delegate left by an earlier move would otherwise
 * still choose the animation.
 */
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinator.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationControllerDelegate.h"
#include "UIKit/UIView.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterCoordinator.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterInput.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinatorInput.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewController.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewModel.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailInput.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerService.h"

namespace VantraCore {

VTSpecialityDetailCoordinator::VTSpecialityDetailCoordinator(
    std::shared_ptr<UIKit::UINavigationController> navigationController)
    : navigationController_(std::move(navigationController)),
      transitionCoordinator_(VTCoordinatorCreators::make(VTCoordinatorCreators::shared().findCareTransition,
                                                         "findCareTransition")) {}

void VTSpecialityDetailCoordinator::start(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so wrong input ends at the check below.
    const auto* input = std::any_cast<VTSpecialityDetailCoordinatorInput>(&data);
    auto navigationController = navigationController_.lock();
    if (!input || !navigationController)
        return;
    // The search goes to the FHIR source.
    auto service = std::make_shared<VTPractitionerService>(VTNetworkManager::shared(),
                                                           VantraCoreServices::shared().fhirServiceManager());
    auto viewModel = UIKit::make<VTSpecialityDetailViewModel>(std::move(service), input->specialityCode);
    // shared_from_this needs this coordinator to be owned by a shared_ptr already; without one it
    // throws.
    auto screen = UIKit::make<VTSpecialityDetailViewController>(viewModel, shared_from_this(), input->title);
    // The screen takes the view model in its constructor, so the link back can only be made now.
    // It has to be there before the push loads the page, since loading starts the fetch that
    // reports to the view.
    viewModel->setView(screen);
    navigationController->pushViewController(screen, true);
}

void VTSpecialityDetailCoordinator::navigateToFindCareSearch() {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    auto search = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().findCare, "findCare",
                                              navigationController);
    // Set before start, so the transition is already in place when the search is opened.
    navigationController->setDelegate(transitionCoordinator_);
    if (search)
        search->start();
}

void VTSpecialityDetailCoordinator::navigateToPractitionerDetails(const VTPractitionerDetailInput& data) {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    auto next = VTCoordinatorCreators::make(VTCoordinatorCreators::shared().practitionerDetail,
                                            "practitionerDetail", navigationController);
    navigationController->setDelegate(nullptr);
    if (next)
        next->start(data);
}

void VTSpecialityDetailCoordinator::presentFilterViewController(
    const std::shared_ptr<VTFindCareViewControllerDelegate>& delegate,
    const std::vector<VTFindCareFilter>& selectedFilters) {
    auto navigationController = navigationController_.lock();
    if (!navigationController)
        return;
    auto filter = std::make_shared<VTFindCareFilterCoordinator>(navigationController);
    navigationController->setDelegate(nullptr);
    // The delegate travels inside the input, so the chosen filters can go to the calling screen
    // without passing through this coordinator.
    filter->start(VTFindCareFilterInput{delegate, selectedFilters, VTFilterScreenType::provider});
}

} // namespace VantraCore
