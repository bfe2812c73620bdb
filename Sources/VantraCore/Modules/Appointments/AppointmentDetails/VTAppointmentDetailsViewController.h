/*
 * Declares the screen that sits between UIKit's callbacks and the view model. It takes several
 * roles at once: data source and delegate of the table, delegate of the event editor and of the
 * table's header, and the view the model reports to. The model and the coordinator are passed in
 * and kept for the screen's life, while the views are private and made by the screen itself.
 * Loading starts in viewDidLoad, so creating the screen alone requests nothing.
 */
#pragma once
// One appointment: the service type, day and time with an add-to-calendar button on top, then
// the provider, location (directions), contact (call, opening hours) and notes rows, and a
// cancel button below. The title names the appointment's status. The cancel button works once
// the appointment itself has loaded.

#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/Views/VTAppointmentDetailsTableHeaderViewDelegate.h"
#include "VantraCore/Modules/Base/VTBaseViewController.h"

#include "EventKitUI/EKEventEditViewDelegate.h"
#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"

#include <memory>

namespace Typorum {
class TypographyButton;
}
namespace UIKit {
class UIActivityIndicatorView;
class UITableView;
} // namespace UIKit

namespace VantraCore {

// Declared only, since shared pointers to these types do not need their full definitions here; the
// source includes them.
class VTAppointmentDetailsCoordinator;
class VTAppointmentDetailsTableHeaderView;
class VTAppointmentDetailsViewModel;

class VTAppointmentDetailsViewController final : public VTBaseViewController,
                                                 public UIKit::UITableViewDataSource,
                                                 public UIKit::UITableViewDelegate,
                                                 public EventKitUI::EKEventEditViewDelegate,
                                                 public VTAppointmentDetailsViewBehaviour,
                                                 public VTAppointmentDetailsTableHeaderViewDelegate {
public:
    VTAppointmentDetailsViewController(std::shared_ptr<VTAppointmentDetailsViewModel> viewModel,
                                       std::shared_ptr<VTAppointmentDetailsCoordinator> coordinator);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void backButtonAction(UIKit::UIBarButtonItem& sender) override;

    // The model drives these: serviceStarted hides the page behind the spinner, and serviceEnded
    // fills and reveals it. showServiceError only adds an alert and does not stop the spinner.
    void serviceStarted() override;
    void serviceEnded() override;
    void showServiceError() override;
    void noNetworkAvailable() override;
    void networkAvailable() override;
    void navigateToEventEditVC() override;
    void navigateToGetDirectionsFor(const Foundation::URL& url) override;
    void navigateToMakeCallFor(const std::string& number) override;

    void didSelectAddToCalendar() override;
    void didSelectReschedule() override {}

    // Closes the editor for each outcome; the action is not looked at.
    void eventEditViewController(const std::shared_ptr<EventKitUI::EKEventEditViewController>& controller,
                                 EventKitUI::EKEventEditViewAction action) override;

    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    // This object as a shared pointer of its own type, for registering as delegate and target. Not
    // usable from the constructor.
    std::shared_ptr<VTAppointmentDetailsViewController> sharedSelf();
    void buildScreen();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void registerCells();
    void setupAutomationIdentifiers();
    void setupForVoiceover();
    void showLoaded();
    void cancelAppointmentButtonAction();

    std::shared_ptr<UIKit::UIView> mainView_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityIndicator_;
    // This and the three views below are null until buildScreen has run from viewDidLoad.
    std::shared_ptr<VTAppointmentDetailsTableHeaderView> tableHeaderView_;
    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<UIKit::UIView> tableFooterView_;
    std::shared_ptr<Typorum::TypographyButton> cancelAppointmentButton_;
    // Const like the coordinator below, so neither can be replaced after construction. Both are
    // used without a null check, so the constructor must be given real objects.
    const std::shared_ptr<VTAppointmentDetailsViewModel> viewModel_;
    const std::shared_ptr<VTAppointmentDetailsCoordinator> coordinator_;
};

} // namespace VantraCore
