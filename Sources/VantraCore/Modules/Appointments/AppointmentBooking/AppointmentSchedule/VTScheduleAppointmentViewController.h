/*
 * Declares one screen object that answers to several partners at once: the table asks it for rows
 * and headers, the view model reports searches to it, and rows and month headers send it their
 * taps. It owns the view model and its views but points only weakly at the booking flow. The
 * table, its footer, the header view and the large spinner are created on first use. The stored
 * constraints are filled in by viewDidLoad, which must have run before a mode switch or a search
 * result uses them.
 */
#pragma once
// The schedule step: the practitioner's free times, one section per month with a row per day
// (list), or one day of the month calendar (calendar); the month title of the active header
// switches between the two. Scrolling to the end of the list loads three more months (up to
// twelve). A tap on a time chip chooses that slot and hands the record to the booking flow.

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentHeaderViewDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleSlotSelectionDelegate.h"
#include "VantraCore/Modules/Base/VTBaseViewController.h"

#include <memory>

namespace UIKit {
class NSLayoutConstraint;
class UIActivityIndicatorView;
} // namespace UIKit

namespace VantraCore {

class VTScheduleAppointmentDelegate;
class VTScheduleAppointmentView;
class VTScheduleAppointmentViewModel;

class VTScheduleAppointmentViewController final : public VTBaseViewController,
                                                  public UIKit::UITableViewDataSource,
                                                  public UIKit::UITableViewDelegate,
                                                  public VTScheduleAppointmentViewBehaviour,
                                                  public VTScheduleSlotSelectionDelegate,
                                                  public VTScheduleAppointmentHeaderViewDelegate {
public:
    // Given to the calendar in a month header when it is open; the list mode sets the same
    // constraint to no height.
    static constexpr UIKit::CGFloat calendarViewHeight = 368;

    // Create with UIKit::make. The delegate (the booking flow) is held weakly.
    VTScheduleAppointmentViewController(std::shared_ptr<VTScheduleAppointmentViewModel> viewModel,
                                        const std::shared_ptr<VTScheduleAppointmentDelegate>& delegate);

    const std::shared_ptr<VTScheduleAppointmentViewModel>& viewModel() const { return viewModel_; }
    // This accessor and the next two create their view on the first call, so they are not const;
    // later calls return the same view.
    const std::shared_ptr<UIKit::UITableView>& tableView();
    const std::shared_ptr<VTScheduleAppointmentView>& sectionHeaderView();
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityLoader();
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& bottomIndicatorView() const {
        return bottomIndicatorView_;
    }
    // Null until viewDidLoad has built the constraints, as is the footer's constraint below.
    const std::shared_ptr<UIKit::NSLayoutConstraint>& tableViewTopConstraint() const {
        return tableViewTopConstraint_;
    }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& footerHeightConstraint() const {
        return footerHeightConstraint_;
    }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void serviceStarted() override;
    void serviceEnded() override;
    void navigateToSchedule(const VTBookAppointmentTransaction& transaction) override;
    void searchFailed() override;
    // Reloads the table in the caller's turn, unlike serviceEnded, which checks the thread and
    // queues its refresh, so it must be called on the main thread.
    void slotsChanged() override;

    void selectedSlot(const std::shared_ptr<VTAppointmentSlotModel>& slot) override;

    void didSelectMonthButton(VTScheduleAppointmentHeaderView& headerView) override;
    // A tap on the filter has no effect on this screen.
    void didSelectFilterButton() override {}
    void didSelectDate(Foundation::Date date) override;
    void didMonthChanged(Foundation::Date date, VTScheduleAppointmentHeaderView& headerView) override;

    std::int64_t numberOfSections(UIKit::UITableView& tableView) override;
    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView& tableView,
                                                          std::int64_t section) override;
    // Asks for more months when the list's last row is about to show.
    void willDisplay(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                     const Foundation::IndexPath& indexPath) override;
    // Moves the enabled month button along to the topmost visible section.
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;

private:
    std::shared_ptr<VTScheduleAppointmentViewController> sharedSelf();
    const std::shared_ptr<UIKit::UIView>& tableFooterView();
    void buildHierarchy();
    void buildConstraints();
    void registerCells();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void endOfLoad();
    // Pass true to lay the footer out even when its height has not changed, as on the way back
    // from the calendar.
    void updateFooterHeight(bool always);
    std::shared_ptr<VTScheduleAppointmentHeaderView> shownHeader(std::int64_t section) const;
    void updateDataForCalendarSelection(VTScheduleAppointmentHeaderView& headerView);
    void expandCalendarViewWithAnimation();
    void updateDataForListSelection(VTScheduleAppointmentHeaderView& headerView);

    const std::shared_ptr<VTScheduleAppointmentViewModel> viewModel_;
    // Locked at the moment of hand-over; nothing is sent if the flow is gone by then.
    const std::weak_ptr<VTScheduleAppointmentDelegate> delegate_;
    std::shared_ptr<UIKit::NSLayoutConstraint> footerHeightConstraint_;
    std::shared_ptr<UIKit::NSLayoutConstraint> tableViewTopConstraint_;
    std::shared_ptr<VTScheduleAppointmentView> sectionHeaderView_;
    // Made in the constructor, so it can be const, while the other views wait for their first use.
    const std::shared_ptr<UIKit::UIActivityIndicatorView> bottomIndicatorView_;
    std::shared_ptr<UIKit::UIView> tableFooterView_;
    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityLoader_;
    // A mode switch is under way: month taps wait for it to end.
    bool isSwitchingMode_ = false;
};

} // namespace VantraCore
