/*
 * Shows bookable times in a table that works in two modes, list and calendar, both read from the
 * view model. Loading begins in viewDidLoad; the view model reports back through serviceStarted
 * and serviceEnded, which go through the main queue before they touch the spinners, and endOfLoad
 * then refreshes what the current mode shows. A month tap switches modes under the guard of
 * isSwitchingMode_: opening the calendar changes the mode before the animation, closing it changes
 * the mode afterwards. A chosen slot goes to the view model and comes back through
 * navigateToSchedule for the booking flow.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Thread.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentEmptyTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentHeaderView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentTableViewCell.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/Cells/VTScheduleAppointmentView.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTScheduleAppointmentDelegate.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include <algorithm>
#include <stdexcept>

using namespace UIKit;

namespace VantraCore {

namespace {
enum class AutomationControl { sectionHeaderView, tableView };

// The list's footer leaves this much of the table above it, so the last month can scroll up.
constexpr CGFloat footerInset = 2 * Spacing::Vertical::extraExtraExtraLarge;
// A switch waits 0.1 s and then animates for 0.35 s, so month taps are ignored for about 0.45 s.
constexpr double modeSwitchDelay = 0.1;
constexpr double modeSwitchDuration = 0.35;
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::sectionHeaderView, "sectionHeaderView"},
        {AutomationControl::tableView, "tableView"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

VTScheduleAppointmentViewController::VTScheduleAppointmentViewController(
    std::shared_ptr<VTScheduleAppointmentViewModel> viewModel,
    const std::shared_ptr<VTScheduleAppointmentDelegate>& delegate)
    : viewModel_(std::move(viewModel)), delegate_(delegate),
      bottomIndicatorView_(make<UIActivityIndicatorView>(UIActivityIndicatorView::Style::medium)) {
    bottomIndicatorView_->setColor(VantraColor::primary());
}

std::shared_ptr<VTScheduleAppointmentViewController> VTScheduleAppointmentViewController::sharedSelf() {
    return std::static_pointer_cast<VTScheduleAppointmentViewController>(sharedFromThis());
}

const std::shared_ptr<UITableView>& VTScheduleAppointmentViewController::tableView() {
    if (!tableView_) {
        tableView_ = IOComponent::createTableView(UITableView::Style::plain, UIColor::white());
        tableView_->setTableFooterView(tableFooterView());
    }
    return tableView_;
}

const std::shared_ptr<UIView>& VTScheduleAppointmentViewController::tableFooterView() {
    if (!tableFooterView_)
        tableFooterView_ = IOComponent::createView();
    return tableFooterView_;
}

const std::shared_ptr<VTScheduleAppointmentView>& VTScheduleAppointmentViewController::sectionHeaderView() {
    if (!sectionHeaderView_)
        sectionHeaderView_ = make<VTScheduleAppointmentView>();
    return sectionHeaderView_;
}

const std::shared_ptr<UIActivityIndicatorView>& VTScheduleAppointmentViewController::activityLoader() {
    if (!activityLoader_)
        activityLoader_ = IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large,
                                                               VantraColor::primary());
    return activityLoader_;
}

// The views must share a parent before they are constrained, and the cells are registered before
// the table gets its data source. The search comes last, as its callbacks use the footer
// constraint that buildConstraints stores.
void VTScheduleAppointmentViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::white());
    buildHierarchy();
    buildConstraints();
    registerCells();
    additionalSetup();
    setupAutomationIdentifiers();
    viewModel_->fetchAppointmentSlots();
}

void VTScheduleAppointmentViewController::buildHierarchy() {
    tableFooterView()->addSubview(bottomIndicatorView_);
    view()->addSubview(sectionHeaderView());
    view()->addSubview(tableView());
    view()->addSubview(activityLoader());
}

void VTScheduleAppointmentViewController::buildConstraints() {
    PlinthUI::constrainEdges(sectionHeaderView(), PlinthUI::EdgeSets::notBottom(), view());
    // Kept because the mode switch moves the table through its constant: 0 puts it under the
    // header view, minus the header view's height puts it over that view's place.
    tableViewTopConstraint_ = PlinthUI::constrainBelow(tableView(), sectionHeaderView());
    PlinthUI::constrainEdges(tableView(), PlinthUI::EdgeSets::notTop(), view());
    PlinthUI::constrainEdges(bottomIndicatorView_, NSDirectionalRectEdge::top(), tableFooterView());
    PlinthUI::constrainCenter(bottomIndicatorView_, PlinthUI::Center::x(), tableFooterView());
    // Just below required: the table sizes its footer by frame after each measure.
    footerHeightConstraint_ = PlinthUI::constrain(tableFooterView(), PlinthUI::DimensionAnchor::heightAnchor,
                                                  0, NSLayoutRelation::equal, UILayoutPriority(999));
    PlinthUI::constrainEdges(tableFooterView(), PlinthUI::EdgeSets::horizontal(), tableView());
    PlinthUI::constrainCenter(activityLoader());
}

void VTScheduleAppointmentViewController::registerCells() {
    registerCell<VTScheduleAppointmentTableViewCell>(*tableView());
    registerHeaderFooterView<VTScheduleAppointmentHeaderView>(*tableView());
    registerCell<VTScheduleAppointmentEmptyTableViewCell>(*tableView());
}

void VTScheduleAppointmentViewController::additionalSetup() {
    tableView()->setSectionHeaderTopPadding(1);
    tableView()->setDelegate(sharedSelf());
    tableView()->setDataSource(sharedSelf());
}

void VTScheduleAppointmentViewController::setupAutomationIdentifiers() {
    sectionHeaderView()->setAccessibilityIdentifier(
        accessibilityIdentifier(AutomationControl::sectionHeaderView));
    tableView()->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::tableView));
}

void VTScheduleAppointmentViewController::viewDidLayoutSubviews() {
    VTBaseViewController::viewDidLayoutSubviews();
    // A table footer keeps the frame it was given, so it is measured again whenever the screen is
    // laid out.
    layoutTableFooterView(*tableView());
}

// Can be called off the main thread, since the views are touched in a main-queue block. The block
// holds the screen weakly, so it does not keep a closed screen alive. Touches stay off for the
// whole view until serviceEnded's block turns them on.
void VTScheduleAppointmentViewController::serviceStarted() {
    std::weak_ptr<VTScheduleAppointmentViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            self->view()->setUserInteractionEnabled(false);
            self->activityLoader()->startAnimating();
        }
    });
}

void VTScheduleAppointmentViewController::serviceEnded() {
    // The view model has just rebuilt the sections, in this main-queue turn; the list's refresh
    // comes a turn later. The table drops its old counts now, so a scroll tick in between asks
    // for no row that is gone. (The calendar mode keeps its table: its header holds the month.)
    if (tableView_ && Foundation::Thread::isMainThread() &&
        viewModel_->calendarViewSelectionState() == VTSlotViewType::list)
        tableView_->reloadData();
    std::weak_ptr<VTScheduleAppointmentViewController> weak = sharedSelf();
    // The main queue starts its blocks in order, so this one follows the block of an earlier
    // serviceStarted and the spinner ends up stopped.
    Foundation::DispatchQueue::main().async([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // Both spinners stop here whichever search ran: the large one is started by
        // serviceStarted, the bottom one by willDisplay.
        self->activityLoader()->stopAnimating();
        self->bottomIndicatorView_->stopAnimating();
        self->view()->setUserInteractionEnabled(true);
        self->endOfLoad();
    });
}

// Runs on the main queue once the sections are new. The list reloads its rows and fits the footer;
// the calendar gets its month and dates again through the header on screen, without a table reload
// that could replace that header.
void VTScheduleAppointmentViewController::endOfLoad() {
    if (viewModel_->calendarViewSelectionState() == VTSlotViewType::list) {
        tableView()->reloadData();
        updateFooterHeight(false);
        return;
    }
    if (auto header = shownHeader(0))
        header->updateCalendarView(viewModel_->getSectionDataForIndex(header->tag()).titleDate,
                                   viewModel_->getAppointmentDates());
}

// The footer takes the table's height less footerInset, never below 0. With an inset of 100, a
// table 600 high gives 500 and one 40 high gives 0. Without always, an unchanged height skips the
// new layout, which spares work after a load.
void VTScheduleAppointmentViewController::updateFooterHeight(bool always) {
    const auto height = std::max<CGFloat>(0, tableView()->frame().height() - footerInset);
    if (!always && footerHeightConstraint_->constant() == height)
        return;
    footerHeightConstraint_->setConstant(height);
    layoutTableFooterView(*tableView());
}

void VTScheduleAppointmentViewController::searchFailed() {
    VTAlertController::showAlert(sharedSelf(), std::runtime_error("The free times could not be loaded."));
}

void VTScheduleAppointmentViewController::slotsChanged() {
    // In either mode the rows show the sections as they are now; the calendar keeps its day.
    tableView()->reloadData();
}

void VTScheduleAppointmentViewController::navigateToSchedule(
    const VTBookAppointmentTransaction& transaction) {
    if (auto delegate = delegate_.lock())
        delegate->selectedSchedule(transaction);
}

// The screen keeps no choice itself: the view model puts the slot into the record and hands it
// over through navigateToSchedule.
void VTScheduleAppointmentViewController::selectedSlot(const std::shared_ptr<VTAppointmentSlotModel>& slot) {
    viewModel_->transactionModelAddAppointmentSlot(slot);
}

// Gives null when the table has not been made, when the section's header is off screen or when it
// is of another type, so callers test the result. It reads tableView_ directly so that asking does
// not create the table.
std::shared_ptr<VTScheduleAppointmentHeaderView>
VTScheduleAppointmentViewController::shownHeader(std::int64_t section) const {
    return tableView_
               ? std::dynamic_pointer_cast<VTScheduleAppointmentHeaderView>(tableView_->headerView(section))
               : nullptr;
}

void VTScheduleAppointmentViewController::didSelectMonthButton(VTScheduleAppointmentHeaderView& headerView) {
    // A second tap during the animation would start a switch on half-changed state. The flag is
    // cleared when the animation ends, or at once if there is no header to expand.
    if (isSwitchingMode_)
        return;
    isSwitchingMode_ = true;
    if (viewModel_->calendarViewSelectionState() == VTSlotViewType::list)
        updateDataForCalendarSelection(headerView);
    else
        updateDataForListSelection(headerView);
}

// The month and the mode are stored before the reload, because the table asks for its sections,
// rows and headers again and must get the calendar's answers. The animation waits for the reload's
// completion, when the new header can be found.
void VTScheduleAppointmentViewController::updateDataForCalendarSelection(
    VTScheduleAppointmentHeaderView& headerView) {
    viewModel_->updateSelectedMonth(headerView.tag());
    viewModel_->updateCalendarSelectionState(VTSlotViewType::calendar);
    auto self = sharedSelf();
    reloadData(*tableView(), [self] { self->expandCalendarViewWithAnimation(); });
}

void VTScheduleAppointmentViewController::expandCalendarViewWithAnimation() {
    auto header = shownHeader(0);
    // With no header to animate the switch ends here; leaving the flag set would block later month
    // taps for good.
    if (!header) {
        isSwitchingMode_ = false;
        return;
    }
    header->updateImageViewTransform(VTSlotViewType::calendar);
    auto self = sharedSelf();
    Foundation::DispatchQueue::main().asyncAfter(Foundation::DispatchTime::now() + modeSwitchDelay, [self,
                                                                                                     header] {
        UIView::animate(
            modeSwitchDuration,
            [self, header] {
                // The begin and end pair makes the table measure its rows and headers again
                // without reloading them, so the header grows with its calendar.
                self->tableView()->beginUpdates();
                header->calendarViewHeightConstraint()->setConstant(calendarViewHeight);
                // With a header view 60 high the constant becomes -60, which moves the table's top
                // up to the header view's top.
                self->tableViewTopConstraint_->setConstant(-self->sectionHeaderView()->frame().height());
                self->footerHeightConstraint_->setConstant(0);
                self->sectionHeaderView()->setHidden(true);
                self->tableView()->endUpdates();
                self->view()->layoutIfNeeded();
            },
            [self, header](bool) {
                self->isSwitchingMode_ = false;
                header->updateCalendarView(self->viewModel_->getSectionDataForIndex(header->tag()).titleDate,
                                           self->viewModel_->getAppointmentDates());
            });
    });
}

// Shrinks the calendar first and changes the mode only in the completion, so the table keeps the
// calendar's data while it moves. The header view is shown at once, since the table slides down
// from over it.
void VTScheduleAppointmentViewController::updateDataForListSelection(
    VTScheduleAppointmentHeaderView& headerView) {
    sectionHeaderView()->setHidden(false);
    headerView.updateImageViewTransform(VTSlotViewType::list);
    // The table may drop the header during the delay, so a shared pointer keeps it alive for the
    // animation.
    auto header = std::static_pointer_cast<VTScheduleAppointmentHeaderView>(headerView.shared_from_this());
    auto self = sharedSelf();
    std::weak_ptr<VTScheduleAppointmentViewController> weak = self;
    Foundation::DispatchQueue::main().asyncAfter(
        Foundation::DispatchTime::now() + modeSwitchDelay, [self, header, weak] {
            UIView::animate(
                modeSwitchDuration,
                [self, header] {
                    self->tableView()->beginUpdates();
                    header->calendarViewHeightConstraint()->setConstant(Spacing::Vertical::none);
                    self->tableViewTopConstraint_->setConstant(Spacing::Vertical::none);
                    self->tableView()->endUpdates();
                    self->view()->layoutIfNeeded();
                },
                [weak](bool) {
                    auto screen = weak.lock();
                    if (!screen)
                        return;
                    // The order matters: the reload reads the new mode, the footer must have its
                    // height back before the layout, and the scroll needs laid-out rows. Without
                    // the footer's room a late month could not reach the top.
                    screen->viewModel_->updateCalendarSelectionState(VTSlotViewType::list);
                    screen->tableView()->reloadData();
                    screen->updateFooterHeight(true);
                    screen->tableView()->layoutIfNeeded();
                    // With no sections there is no row to scroll to. Otherwise the target is the
                    // first row of the selected month.
                    if (screen->viewModel_->numberOfSections() > 0)
                        screen->tableView()->scrollToRow({0, screen->viewModel_->getIndexOfSelectedMonth()},
                                                         UITableView::ScrollPosition::top, false);
                    screen->isSwitchingMode_ = false;
                });
        });
}

void VTScheduleAppointmentViewController::didSelectDate(Foundation::Date date) {
    viewModel_->updateSelectedDate(date);
    tableView()->reloadData();
}

void VTScheduleAppointmentViewController::didMonthChanged(Foundation::Date date,
                                                          VTScheduleAppointmentHeaderView& /*headerView*/) {
    // The result comes back through serviceEnded, where endOfLoad refreshes the open calendar
    // rather than the list.
    viewModel_->fetchAppointmentSlots(date);
}

std::int64_t VTScheduleAppointmentViewController::numberOfSections(UITableView& /*tableView*/) {
    return viewModel_->numberOfSections();
}

std::int64_t VTScheduleAppointmentViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                                        std::int64_t section) {
    return viewModel_->numberOfRowsInSection(section);
}

std::shared_ptr<UITableViewCell>
VTScheduleAppointmentViewController::cellForRowAt(UITableView& tableView,
                                                  const Foundation::IndexPath& indexPath) {
    // The sections can shrink before the table has reloaded. If the table still counts 5 rows and
    // the section now has 3, a request for row 4 gets an empty cell instead of reading past the
    // end.
    if (indexPath.row() >= viewModel_->numberOfRowsInSection(indexPath.section()))
        return emptyCell();
    const auto& item = viewModel_->dataForRow(indexPath);
    if (item.slotTime.empty())
        return dequeueReusableCell<VTScheduleAppointmentEmptyTableViewCell>(tableView, indexPath);
    auto cell = dequeueReusableCell<VTScheduleAppointmentTableViewCell>(tableView, indexPath);
    cell->setDelegate(sharedSelf());
    cell->setIndex(std::to_string(indexPath.row()));
    cell->configData(item);
    return cell;
}

std::shared_ptr<UIView> VTScheduleAppointmentViewController::viewForHeaderInSection(UITableView& tableView,
                                                                                    std::int64_t section) {
    auto header = dequeueReusableHeaderFooterView<VTScheduleAppointmentHeaderView>(tableView);
    header->configData(viewModel_->getSectionDataForIndex(section), section);
    header->setDelegate(sharedSelf());
    // The selected month starts with its button enabled; scrolling later passes that on to the
    // topmost section.
    if (section == viewModel_->getIndexOfSelectedMonth())
        header->monthSelectionButtonEnable();
    // A reused header, or a reload, shows the calendar as the mode has it; while a switch runs
    // its animation decides.
    const bool calendar = viewModel_->calendarViewSelectionState() == VTSlotViewType::calendar;
    if (!isSwitchingMode_)
        header->calendarViewHeightConstraint()->setConstant(calendar ? calendarViewHeight
                                                                     : Spacing::Vertical::none);
    header->updateImageViewTransform(calendar ? VTSlotViewType::calendar : VTSlotViewType::list);
    if (calendar)
        header->updateEnableDates(viewModel_->getAppointmentDates());
    return header;
}

void VTScheduleAppointmentViewController::willDisplay(UITableView& /*tableView*/, UITableViewCell& /*cell*/,
                                                      const Foundation::IndexPath& indexPath) {
    // Loads more only in the list, only when no search is running and only at the last row. The
    // search check keeps a row shown again from starting a second load.
    if (viewModel_->calendarViewSelectionState() != VTSlotViewType::list || viewModel_->isSearching() ||
        !viewModel_->willDisplayLastRow(indexPath))
        return;
    bottomIndicatorView_->startAnimating();
    viewModel_->fetchAppointmentSlotsForList();
}

void VTScheduleAppointmentViewController::scrollViewDidScroll(UIScrollView& /*scrollView*/) {
    auto visible = tableView()->indexPathsForVisibleRows();
    if (visible.empty())
        return;
    std::vector<std::int64_t> sections;
    for (const auto& path : visible)
        if (std::find(sections.begin(), sections.end(), path.section()) == sections.end())
            sections.push_back(path.section());
    for (auto section : sections)
        if (auto header = shownHeader(section))
            header->monthSelectionButtonDisable();
    // The order of the visible paths is not relied on. From (section 2, row 0), (1, 4) and (1, 5)
    // the sort puts (1, 4) first, so section 1 counts as the top one.
    std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
        return a.section() != b.section() ? a.section() < b.section() : a.row() < b.row();
    });
    const auto topSection = visible.front().section();
    std::weak_ptr<VTScheduleAppointmentViewController> weak = sharedSelf();
    // Enabled a turn later and looked up again, since the header may have left the screen by then
    // and is then skipped.
    Foundation::DispatchQueue::main().async([weak, topSection] {
        if (auto self = weak.lock())
            if (auto header = self->shownHeader(topSection))
                header->monthSelectionButtonEnable();
    });
}

} // namespace VantraCore
