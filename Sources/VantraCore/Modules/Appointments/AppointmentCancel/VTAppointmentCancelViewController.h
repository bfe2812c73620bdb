/*
 * Declares the screen that joins the form's table, its view model and its coordinator. One object
 * fills several roles: it feeds the table, receives taps from the section headers and text from
 * the comments editor, and is the interface through which the view model reports back. User
 * actions go towards the view model, which rebuilds its sections and answers with a reload, a
 * navigation request or the progress and result of the cancel request. The controller owns the
 * view model, while the view model holds its view weakly.
 */
#pragma once
// The cancellation form: a page title, the reason section (opens into the reasons, one marked
// as chosen) and the comments section (opens the notes editor), and a cancel button at the
// bottom with a spinner while the request runs. The button is off while a request runs.

#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewControllerDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/Views/VTAppointmentCancelHeaderViewDelegate.h"
#include "VantraCore/Modules/Base/VTBaseViewController.h"

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIActivityIndicatorView;
class UIStackView;
class UITableView;
} // namespace UIKit

namespace VantraCore {

class PrimaryButton;
class SecondaryButton;
class VTAppointmentCancelCoordinator;
class VTAppointmentCancelViewModel;

class VTAppointmentCancelViewController final : public VTBaseViewController,
                                                public UIKit::UITableViewDataSource,
                                                public UIKit::UITableViewDelegate,
                                                public VTAppointmentCancelViewBehaviour,
                                                public VTAppointmentCancelHeaderViewDelegate,
                                                public VTCommentsViewControllerDelegate {
public:
    VTAppointmentCancelViewController(std::shared_ptr<VTAppointmentCancelViewModel> viewModel,
                                      std::shared_ptr<VTAppointmentCancelCoordinator> coordinator);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void backButtonAction(UIKit::UIBarButtonItem& sender) override;

    // The view model calls this just before it starts the request and calls serviceEnded before it
    // reports either outcome. A cancellation refused before sending reaches showError without this
    // call, so showError must not count on a running spinner.
    void serviceStarted() override;
    void serviceEnded() override;
    // Called after the sections have been rebuilt, so row counts and titles read from the view
    // model during the reload already describe the new state.
    void reloadData() override;
    void cancelAppointmentSuccess() override;
    void showError(const std::exception& error) override;
    void navigateToCommentsViewController() override;

    // The index is the tag of the header's content view, so that tag must hold the section number
    // before a tap can reach the right section.
    void didTapHeaderView(std::int64_t index) override;
    void didUpdate(const std::optional<std::string>& text) override;

    std::int64_t numberOfSections(UIKit::UITableView& tableView) override;
    std::int64_t numberOfRowsInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeaderInSection(UIKit::UITableView& tableView, std::int64_t section) override;
    void didSelectRowAt(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    std::shared_ptr<VTAppointmentCancelViewController> sharedSelf();
    void buildScreen();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void registerCells();
    void setupAutomationIdentifiers();
    void setupForVoiceover();
    void cancelAppointmentButtonAction();
    void rescheduleButtonAction() {}

    std::shared_ptr<UIKit::UITableView> tableView_;
    std::shared_ptr<UIKit::UIView> tableHeaderView_;
    std::shared_ptr<Typorum::TypographyLabel> headerTitleLabel_;
    std::shared_ptr<UIKit::UIStackView> bottomStackView_;
    std::shared_ptr<PrimaryButton> cancelAppointmentButton_;
    std::shared_ptr<SecondaryButton> rescheduleButton_;
    std::shared_ptr<UIKit::UIActivityIndicatorView> activityIndicator_;
    // Strong and set once: the view model points back only weakly, so the two do not keep each
    // other alive.
    const std::shared_ptr<VTAppointmentCancelViewModel> viewModel_;
    const std::shared_ptr<VTAppointmentCancelCoordinator> coordinator_;
};

} // namespace VantraCore
