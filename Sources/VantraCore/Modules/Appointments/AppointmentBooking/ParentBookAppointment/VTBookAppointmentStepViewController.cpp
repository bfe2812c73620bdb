/*
 * Supplies the table, title header and single-report guard that the selection steps build on. A
 * subclass calls buildStepTable once its view exists, fills the table through the data source and
 * delegate methods, and wraps its hand-over in reportOnce. The guard is cleared each time the
 * screen is about to appear, so a patient who comes back can choose again.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepViewController.h"

#include "Foundation/DispatchQueue.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {
enum class AutomationControl { headerTitleLabel };
} // namespace

// The string is the identifier's raw value; a new control needs its own row here.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::headerTitleLabel, "headerTitleLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

VTBookAppointmentStepViewController::VTBookAppointmentStepViewController(const std::string& title)
    : tableView_(IOComponent::createTableView(UIKit::UITableView::Style::grouped, UIKit::UIColor::clear(),
                                              Spacing::Vertical::extraLarge,
                                              UIKit::UITableView::automaticDimension)),
      tableHeaderView_(IOComponent::createView()),
      headerTitleLabel_(IOComponent::createLabel(VantraTypography::header2(), title, VantraColor::dark())) {}

// Must run while the screen is owned by a shared_ptr, since the table is given this object as data
// source and delegate. Subviews are added before they are constrained, and the title's insets run
// top, leading, bottom, trailing.
void VTBookAppointmentStepViewController::buildStepTable() {
    view()->addSubview(tableView_);
    tableHeaderView_->addSubview(headerTitleLabel_);
    tableView_->setTableHeaderView(tableHeaderView_);
    PlinthUI::constrainEdges(tableView_);
    const auto sides = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    const auto ends = 2 * Spacing::Vertical::medium;
    PlinthUI::constrainEdges(headerTitleLabel_, UIKit::NSDirectionalRectEdge::all(), tableHeaderView_,
                             UIKit::NSLayoutRelation::equal, {ends, sides, ends, sides});
    view()->setBackgroundColor(VantraColor::white());
    auto self = std::static_pointer_cast<VTBookAppointmentStepViewController>(sharedFromThis());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    registerCells(*tableView_);
    headerTitleLabel_->setAccessibilityIdentifier(
        accessibilityIdentifier(AutomationControl::headerTitleLabel));
}

void VTBookAppointmentStepViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    hasReported_ = false;
}

void VTBookAppointmentStepViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    // A table view does not size its header from constraints by itself, so the height is worked
    // out again whenever the layout, and with it the width for wrapping the title, may have
    // changed.
    layoutTableHeaderView(*tableView_);
}

void VTBookAppointmentStepViewController::reloadOnMainQueue() {
    // The queued block holds the screen weakly, so a pending reload does not keep a dismissed step
    // alive and does nothing once it is gone.
    std::weak_ptr<VTBookAppointmentStepViewController> weak =
        std::static_pointer_cast<VTBookAppointmentStepViewController>(sharedFromThis());
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            self->tableView_->reloadData();
            layoutTableHeaderView(*self->tableView_);
        }
    });
}

void VTBookAppointmentStepViewController::reportOnce(const std::function<void()>& report) {
    if (hasReported_)
        return;
    // Set before the report runs, so a further call made from within the report is dropped too.
    hasReported_ = true;
    report();
}

} // namespace VantraCore
