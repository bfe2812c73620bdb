/*
 * Shows the view model's patients in a table and passes taps back to it. Loading the view wires up
 * the table and starts a fetch; the view model answers with serviceStarted() and serviceEnded(),
 * which swap the table and the activity indicator. The rows are not copied here: the table's
 * callbacks read the view model's list directly, so a changed list must be followed by a reload on
 * the main queue. A picked patient comes back as navigateToDashboard(), which goes on to the
 * coordinator.
 */
#include "VantraCore/Modules/Patients/VTPatientListViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/Thread.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTPrimaryTableViewCell.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Patients/PatientListAccessibilityConstants.h"
#include "VantraCore/Modules/Patients/PatientListConstants.h"
#include "VantraCore/Modules/Patients/VTPatientListCoordinator.h"
#include "VantraCore/Modules/Patients/VTPatientListViewModel.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/Localizable.h"

using namespace UIKit;

namespace VantraCore {

// Creates the subviews but connects no delegates, since sharedSelf() cannot work until a
// shared_ptr owns the object. That wiring waits for additionalSetup().
VTPatientListViewController::VTPatientListViewController(
    std::shared_ptr<VTPatientListViewModel> viewModel, std::shared_ptr<VTPatientListCoordinator> coordinator)
    : coordinator_(std::move(coordinator)), viewModel_(std::move(viewModel)),
      backgroundImage_(IOComponent::createImageView(image(CommonAppImages::appBackground),
                                                    UIViewContentMode::scaleAspectFill)),
      activityIndicator_(IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large,
                                                              VantraColor::primary())),
      patientsTableView_(IOComponent::createTableView(UITableView::Style::grouped, UIColor::clear(),
                                                      Spacing::Vertical::extraExtraExtraLarge,
                                                      UITableView::automaticDimension)) {
    // Empty braces give zero insets on all sides, so the separators and margins add no indent of
    // their own to the one set in buildConstraints().
    patientsTableView_->setSeparatorInset({});
    patientsTableView_->setLayoutMargins({});
}

// The static cast is enough because the object is known to be of this final class. Not to be
// called from the constructor.
std::shared_ptr<VTPatientListViewController> VTPatientListViewController::sharedSelf() {
    return std::static_pointer_cast<VTPatientListViewController>(sharedFromThis());
}

// The order matters: the view and data source are set before the fetch that reports to them, and
// the subviews are in the tree before constraints relate them to it.
void VTPatientListViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    additionalSetup();
    buildViewHeirarchy();
    buildConstraints();
    viewModel_->fetchPatients();
}

void VTPatientListViewController::additionalSetup() {
    setTitle(localized(PatientListConstants::patients));
    view()->setBackgroundColor(UIColor::white());
    // The screen may be loaded outside a navigation controller; then there is no bar to style.
    if (auto navigation = navigationController())
        navigation->navigationBar()->setBackgroundColor(UIColor::clear());
    // The coordinator's start() has set the same view already. Repeating it here means the fetch
    // in viewDidLoad() finds its screen however the screen was made.
    viewModel_->setView(sharedSelf());
    registerCell();
}

void VTPatientListViewController::registerCell() {
    patientsTableView_->setDelegate(sharedSelf());
    patientsTableView_->setDataSource(sharedSelf());
    // The namespace is spelled out because the member function of the same name would hide the
    // free template. The cell type must be registered before cellForRowAt() dequeues it by its
    // identifier.
    VantraCore::registerCell<VTPrimaryTableViewCell>(*patientsTableView_);
}

void VTPatientListViewController::buildViewHeirarchy() {
    // Later subviews lie on top: the picture at the back, the clear table over it, the indicator
    // in front.
    view()->addSubview(backgroundImage_);
    view()->addSubview(patientsTableView_);
    view()->addSubview(activityIndicator_);
}

void VTPatientListViewController::buildConstraints() {
    PlinthUI::constrainEdges(backgroundImage_);
    // A negative outset moves an edge inwards, so the table is indented on its leading side only.
    PlinthUI::constrainEdgesWithOutsets(patientsTableView_, NSDirectionalRectEdge::all(), nullptr,
                                        NSLayoutRelation::equal,
                                        {Spacing::Vertical::none, -Spacing::Horizontal::medium,
                                         Spacing::Vertical::none, Spacing::Horizontal::none});
    PlinthUI::constrainCenter(activityIndicator_);
}

void VTPatientListViewController::backButtonAction(UIBarButtonItem& /*sender*/) {
    coordinator_->popViewController(sharedSelf());
}

void VTPatientListViewController::serviceStarted() {
    // The queued block holds the screen weakly, so a pending update does not keep a closed screen
    // alive; if the screen is gone, the block does nothing.
    std::weak_ptr<VTPatientListViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            self->patientsTableView_->setHidden(true);
            self->activityIndicator_->setHidden(false);
            self->activityIndicator_->startAnimating();
        }
    });
}

void VTPatientListViewController::serviceEnded() {
    // On the main thread the reload must not be queued. If the list shrank from 5 rows to 2 and
    // the reload came later, the table could still ask for row 4 in between.
    if (Foundation::Thread::isMainThread()) {
        showLoaded();
        return;
    }
    std::weak_ptr<VTPatientListViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            self->showLoaded();
    });
}

// Also runs after a failed fetch, when the view model has kept its old list; the earlier rows then
// reappear. The reload comes before the table is shown, so outdated rows are not uncovered.
void VTPatientListViewController::showLoaded() {
    activityIndicator_->setHidden(true);
    activityIndicator_->stopAnimating();
    patientsTableView_->reloadData();
    patientsTableView_->setHidden(false);
}

void VTPatientListViewController::navigateToDashboard() {
    std::weak_ptr<VTPatientListViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        // The coordinator is used without a null check, so the constructor must be given one.
        if (auto self = weak.lock())
            self->coordinator_->navigateToDashboard();
    });
}

// The view model calls this before it announces a start, so there is no loading state to undo
// here.
void VTPatientListViewController::noNetworkAvailable() {
    Foundation::debugPrint({"No network available"});
}

void VTPatientListViewController::networkAvailable() {
    // A fetch still running is overtaken by this one, and its answer is dropped by the view
    // model's generation count. That count has no lock, so this belongs on the main thread.
    viewModel_->fetchPatients();
}

std::int64_t VTPatientListViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                                std::int64_t /*section*/) {
    // The section is ignored: the whole list is one section's rows.
    return static_cast<std::int64_t>(viewModel_->patientList().size());
}

std::shared_ptr<UITableViewCell>
VTPatientListViewController::cellForRowAt(UITableView& tableView, const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<VTPrimaryTableViewCell>(
        tableView.dequeueReusableCell(reuseIndentifier<VTPrimaryTableViewCell>(), indexPath));
    const auto patient = viewModel_->getPatient(indexPath.row());
    // A row outside the list gives a plain empty cell instead of a null one: with 3 patients, row
    // 3 makes getPatient() return nothing. A dequeued cell of another type fails the cast and ends
    // here too.
    if (!cell || !patient)
        return make<UITableViewCell>();
    cell->configData(*patient);
    cell->configAccessibility(localized(PatientListAccessibilityConstants::selectPatientAH));
    return cell;
}

void VTPatientListViewController::didSelectRowAt(UITableView& /*tableView*/,
                                                 const Foundation::IndexPath& indexPath) {
    // The screen moves on only if the view model finds the row and the keychain stores the id;
    // otherwise the list stays open.
    viewModel_->patientSelection(indexPath.row());
}

} // namespace VantraCore
