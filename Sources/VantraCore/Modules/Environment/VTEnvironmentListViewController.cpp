/*
 * Shows the view model's rows in a grouped table and turns a tap into a confirmed switch of
 * environment. viewDidLoad() assembles the screen from views that are created on first use, and
 * the table then asks this controller for its rows, which come from the view model. A tap only
 * raises an alert; its handler calls the view model, which switches and calls back
 * popViewController(). That call and the back button both leave through the coordinator.
 */
#include "VantraCore/Modules/Environment/VTEnvironmentListViewController.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Alert/VTAlertConstants.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotTableCell.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewDataSource.h"
#include "VantraCore/Modules/Environment/VTEnvironmenntListConstants.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListCoordinator.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListViewodel.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"

namespace VantraCore {

// Both arguments must be non-null, since later methods use them unchecked.
VTEnvironmentListViewController::VTEnvironmentListViewController(
    std::shared_ptr<VTEnvironmentListViewodel> viewModel,
    std::shared_ptr<VTEnvironmentListCoordinator> coordinator)
    : viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)) {}

// shared_from_this() yields a pointer to the base type, and the static cast restores this class.
// It works only once a shared_ptr owns the controller, so nothing that calls it may run in the
// constructor.
std::shared_ptr<VTEnvironmentListViewController> VTEnvironmentListViewController::self() {
    return std::static_pointer_cast<VTEnvironmentListViewController>(shared_from_this());
}

// The first call also connects the table to this controller through self(), so it must come after
// construction.
const std::shared_ptr<UIKit::UITableView>& VTEnvironmentListViewController::tableView() {
    if (!tableView_) {
        tableView_ = IOComponent::createTableView(UIKit::UITableView::Style::grouped, UIKit::UIColor::clear(),
                                                  Spacing::Vertical::extraLarge,
                                                  UIKit::UITableView::automaticDimension);
        tableView_->setDataSource(self());
        tableView_->setDelegate(self());
    }
    return tableView_;
}

const std::shared_ptr<UIKit::UIView>& VTEnvironmentListViewController::tableHeaderView() {
    if (!tableHeaderView_)
        tableHeaderView_ = IOComponent::createView();
    return tableHeaderView_;
}

const std::shared_ptr<Typorum::TypographyLabel>& VTEnvironmentListViewController::headerTitleLabel() {
    if (!headerTitleLabel_)
        headerTitleLabel_ = IOComponent::createLabel(VantraTypography::header2(),
                                                     localized(VTEnvironmenntListConstants::headerTitle));
    return headerTitleLabel_;
}

void VTEnvironmentListViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    // The views must be in the hierarchy before constraints tie them to their parents, and the
    // cell class must be registered before the table asks for its first row.
    buildHeirarchy();
    buildConstraints();
    registerCells();
    additionalSetup();
}

// Done on every appearance and not once at load, because another screen on the same stack may have
// hidden the bar in the meantime.
void VTEnvironmentListViewController::viewWillAppear(bool animated) {
    VTBaseViewController::viewWillAppear(animated);
    if (auto navigationController = this->navigationController())
        navigationController->setNavigationBarHidden(false, true);
}

// A table view does not resize its header view from the header's own constraints, so the header is
// fitted again after each layout pass, for example when a rotation changes how the heading wraps.
void VTEnvironmentListViewController::viewDidLayoutSubviews() {
    VTBaseViewController::viewDidLayoutSubviews();
    // The table lays out first so that its header has the table's new width when it is measured.
    tableView()->layoutIfNeeded();
    layoutTableHeaderView(*tableView());
}

void VTEnvironmentListViewController::buildHeirarchy() {
    view()->addSubview(tableView());
    tableHeaderView()->addSubview(headerTitleLabel());
    tableView()->setTableHeaderView(tableHeaderView());
}

void VTEnvironmentListViewController::buildConstraints() {
    PlinthUI::constrainEdges(tableView());
    const UIKit::CGFloat horizontal = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    const UIKit::CGFloat vertical = 2 * Spacing::Vertical::medium;
    // The insets run top, leading, bottom, trailing. Pinning all four edges lets the height of the
    // label's text decide the height of the header.
    PlinthUI::constrainEdges(headerTitleLabel(), UIKit::NSDirectionalRectEdge::all(), nullptr,
                             PlinthUI::NSLayoutRelation::equal, {vertical, horizontal, vertical, horizontal});
}

void VTEnvironmentListViewController::registerCells() {
    registerCell<VTRowIconCarrotTableCell>(*tableView());
}

void VTEnvironmentListViewController::additionalSetup() {
    navigationItem()->setTitle(localized(VTEnvironmenntListConstants::navigationHeaderTitle));
    if (auto navigationController = this->navigationController())
        navigationController->navigationBar()->setBackgroundColor(UIKit::UIColor::clear());
    view()->setBackgroundColor(VantraColor::white());
}

void VTEnvironmentListViewController::popViewController() {
    // The controller passes itself so that the coordinator knows which screen is to go.
    coordinator_->popViewController(self());
}

void VTEnvironmentListViewController::backButtonAction(UIKit::UIBarButtonItem& /*sender*/) {
    popViewController();
}

std::int64_t VTEnvironmentListViewController::numberOfRowsInSection(UIKit::UITableView& /*tableView*/,
                                                                    std::int64_t section) {
    return viewModel_->numberOfRowsInSections(section);
}

std::shared_ptr<UIKit::UITableViewCell>
VTEnvironmentListViewController::cellForRowAt(UIKit::UITableView& tableView,
                                              const Foundation::IndexPath& indexPath) {
    auto cell = dequeueReusableCell<VTRowIconCarrotTableCell>(tableView, indexPath);
    // The row count and the row data come from the same list, so a row the table asks for has
    // data; rowData() gives nullptr for a row outside it.
    cell->configureCell(viewModel_->rowData(indexPath));
    return cell;
}

void VTEnvironmentListViewController::didSelectRowAt(UIKit::UITableView& /*tableView*/,
                                                     const Foundation::IndexPath& indexPath) {
    auto data = viewModel_->rowData(indexPath);
    auto title = data ? data->title() : std::nullopt;
    // A row without data or without a title has nothing to confirm, so no alert appears.
    if (!title)
        return;
    // No separator is added here: a row titled "Test" gives the localized prefix followed directly
    // by "TEST", so a space between them has to be part of the prefix.
    const auto message =
        localized(VTEnvironmenntListConstants::confirmation) + Foundation::String::uppercased(*title);
    const VTAlertController::ActionData yes{localized(VTAlertConstants::yes),
                                            UIKit::UIAlertAction::Style::defaultStyle};
    const VTAlertController::ActionData no{localized(VTAlertConstants::no),
                                           UIKit::UIAlertAction::Style::defaultStyle};
    std::weak_ptr<VTEnvironmentListViewodel> weakViewModel = viewModel_;
    // The index path is copied and the view model held weakly, so the alert does not keep the view
    // model alive, and an answer given after it is gone does nothing.
    VTAlertController::showAlert(self(), std::nullopt, message, yes, no, [weakViewModel, indexPath](auto&) {
        if (auto viewModel = weakViewModel.lock())
            viewModel->didSelect(indexPath);
    });
}

} // namespace VantraCore
