/*
 * Runs the location step's table on top of its view model. Loading the view builds the table and
 * starts the fetch; when the service ends, the table reloads and asks the view model for its
 * sections, rows and headers. A tap goes to the view model, which answers through
 * navigateToAppointmentSchedule with the record to pass on, and the flow's delegate receives it
 * from there. The screen itself keeps no copy of the locations.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewController.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/Protocols/VTLocationViewDataSource.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTAppointmentLocationDelegate.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleSubtitleHeaderView.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include <string>

namespace VantraCore {

namespace {
enum class AutomationControl { noLocationLabel };
} // namespace

// This specialization and the one below must come before the first use of accessibilityIdentifier
// with this enum, as C++ requires a specialization to be declared before it would be instantiated.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::noLocationLabel, "noLocationLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

VTAppointmentLocationViewController::VTAppointmentLocationViewController(
    std::shared_ptr<VTAppointmentLocationViewModel> viewModel,
    const std::shared_ptr<VTAppointmentLocationDelegate>& delegate)
    : VTBookAppointmentStepViewController(localized(VTAppointmentLocationConstants::headerTitle)),
      viewModel_(std::move(viewModel)), delegate_(delegate) {}

void VTAppointmentLocationViewController::viewDidLoad() {
    VTBookAppointmentStepViewController::viewDidLoad();
    // The table must be built before the fetch starts, because serviceEnded reads and reloads it.
    buildStepTable();
    viewModel_->fetchAppointmentLocationData();
}

// A table view does not size its footer by Auto Layout on its own, so the footer is laid out again
// after each layout pass, for instance when a rotation changes the width and the line wraps
// differently. Without a footer there is nothing to do.
void VTAppointmentLocationViewController::viewDidLayoutSubviews() {
    VTBookAppointmentStepViewController::viewDidLayoutSubviews();
    if (tableView()->tableFooterView())
        layoutTableFooterView(*tableView());
}

void VTAppointmentLocationViewController::serviceEnded() {
    // The check for an existing footer keeps a later end of service from building the line a
    // second time. The reload follows in either case.
    if (viewModel_->hasNoLocation() && !tableView()->tableFooterView())
        showNoLocationLine();
    reloadOnMainQueue();
}

void VTAppointmentLocationViewController::showNoLocationLine() {
    auto footer = IOComponent::createView();
    auto line = IOComponent::createLabel(VantraTypography::bodyText(),
                                         localized(VTAppointmentLocationConstants::noLocationLoaded));
    line->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::noLocationLabel));
    footer->addSubview(line);
    const auto sides = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    // Pinning all four edges lets the footer's height follow from the text: the height of the line
    // plus the medium spacing above and below. The sides use the same sum as the location cards,
    // so the line starts where the cards do.
    PlinthUI::constrainEdges(line, UIKit::NSDirectionalRectEdge::all(), footer,
                             UIKit::NSLayoutRelation::equal,
                             {Spacing::Vertical::medium, sides, Spacing::Vertical::medium, sides});
    tableView()->setTableFooterView(footer);
}

void VTAppointmentLocationViewController::registerCells(UIKit::UITableView& tableView) {
    registerCell<VTAppointmentLocationTableViewCell>(tableView);
    registerHeaderFooterView<VTTitleSubtitleHeaderView>(tableView);
}

void VTAppointmentLocationViewController::navigateToAppointmentSchedule(
    const VTBookAppointmentTransaction& transaction) {
    // The delegate is held weakly, so if the flow is already gone the choice is dropped. The
    // lambda borrows the local pointer and the transaction by reference and must therefore run
    // before this method returns.
    if (auto delegate = delegate_.lock())
        reportOnce([&] { delegate->selectedAppointmentLocation(transaction); });
}

std::int64_t VTAppointmentLocationViewController::numberOfSections(UIKit::UITableView& /*tableView*/) {
    return viewModel_->numberOfSections();
}

std::int64_t VTAppointmentLocationViewController::numberOfRowsInSection(UIKit::UITableView& /*tableView*/,
                                                                        std::int64_t section) {
    return viewModel_->numberOfRowsInSections(section);
}

std::shared_ptr<UIKit::UITableViewCell>
VTAppointmentLocationViewController::cellForRowAt(UIKit::UITableView& tableView,
                                                  const Foundation::IndexPath& indexPath) {
    auto location = viewModel_->dataForRowAt(indexPath);
    // The table needs a cell for each row it asks about, so an index path without a location gets
    // an empty cell instead of null.
    if (!location)
        return emptyCell();
    auto cell = dequeueReusableCell<VTAppointmentLocationTableViewCell>(tableView, indexPath);
    cell->configureCell(*location);
    cell->setIndex(std::to_string(indexPath.row()));
    return cell;
}

std::shared_ptr<UIKit::UIView>
VTAppointmentLocationViewController::viewForHeaderInSection(UIKit::UITableView& tableView,
                                                            std::int64_t section) {
    auto header = dequeueReusableHeaderFooterView<VTTitleSubtitleHeaderView>(tableView);
    // The header gets its texts only when the view model has a category for the section; the
    // pointer is borrowed for this call and not kept.
    if (const auto* category = viewModel_->dataForHeaderIn(section))
        header->configure(*category);
    return header;
}

std::optional<UIKit::CGFloat>
VTAppointmentLocationViewController::heightForHeaderInSection(UIKit::UITableView& /*tableView*/,
                                                              std::int64_t section) {
    return viewModel_->heightForHeaderIn(section);
}

void VTAppointmentLocationViewController::didSelectRowAt(UIKit::UITableView& /*tableView*/,
                                                         const Foundation::IndexPath& indexPath) {
    // Nothing is reported to the flow here. The view model decides what the tap means, and a
    // choice comes back through navigateToAppointmentSchedule.
    viewModel_->didSelectAt(indexPath);
}

} // namespace VantraCore
