#pragma once
// The one table through which coordinators create the coordinators of other features: the
// sign-in root and the five tabs call back into the shell (sign-in → root, profile → root), so
// the shell names them here instead of including them. The app fills the table at start-up, on
// the main thread, before the hub starts; tests fill it with recording creators. A missing row
// logs "No creator for <row>" and leaves that root or tab empty.
//
//     VTCoordinatorCreators::shared().login = [](auto window) { return
//     std::make_shared<VTLoginCoordinator>(window); }; auto tab = VTCoordinatorCreators::make(creators.home,
//     "home", navigationController);

#include <functional>
#include <memory>
#include <string_view>

namespace UIKit {
class UINavigationController;
class UINavigationControllerDelegate;
class UIWindow;
} // namespace UIKit

namespace VantraCore {

class VTNavigationCoordinator;
class VTRootCoordinator;

struct VTCoordinatorCreators {
    // `init(window:)` of a root coordinator.
    using RootCreator =
        std::function<std::shared_ptr<VTRootCoordinator>(const std::shared_ptr<UIKit::UIWindow>& window)>;
    // `init(navigationController:)` of a feature coordinator.
    using NavigationCreator = std::function<std::shared_ptr<VTNavigationCoordinator>(
        const std::shared_ptr<UIKit::UINavigationController>& navigationController)>;
    // `init()` of a navigation-controller delegate (the find-care search field's transition).
    using TransitionCreator = std::function<std::shared_ptr<UIKit::UINavigationControllerDelegate>()>;

    RootCreator login;              // VTLoginCoordinator
    NavigationCreator home;         // VTHomeCoordinator
    NavigationCreator messages;     // MessageCoordinator
    NavigationCreator appointments; // VTAppointmentsListCoordinator
    NavigationCreator medication;   // MedicationCoordinator
    NavigationCreator myHealth;     // MyHealthCoordinator
    // Pushed on the sign-in stack by a shake in development and staging builds.
    NavigationCreator environmentList; // VTEnvironmentListCoordinator

    // Routes between features. Each coordinator is made on the caller's navigation controller
    // and started with `start(data:)` and the input record named beside it (`start()` where
    // none is named).
    NavigationCreator practitionerDetail; // VTPractitionerDetailCoordinator, VTPractitionerDetailInput
    NavigationCreator locationDetail;     // VTLocationDetailCoordinator, VTLocationDetailModel
    NavigationCreator locationSearch;     // VTLocationSearchCoordinator, VTLocationSearchCoordinatorInput
    NavigationCreator findCare;           // VTFindCareCoordinator (the search), start()
    NavigationCreator findCareHome;       // VTFindCareHomeCoordinator, start()
    NavigationCreator careTeam;           // VTCareTeamCoordinator, start()
    NavigationCreator specialityDetail;   // VTSpecialityDetailCoordinator, VTSpecialityDetailCoordinatorInput
    NavigationCreator bookAppointment;    // VTBookAppointmentParentCoordinator, VTBookAppointmentInput
    NavigationCreator scheduleAppointment; // VTScheduleAppointmentCoordinator, VTScheduleAppointmentInput
    NavigationCreator appointmentReview;   // VTAppointmentReviewCoordinator, its input record
    NavigationCreator
        appointmentSuccess; // VTAppointmentSuccessCoordinator, VTAppointmentSuccessCoordinatorInput
    NavigationCreator appointmentDetails; // VTAppointmentDetailsCoordinator, its input record
    NavigationCreator comments;           // VTCommentsCoordinator, VTCommentsModel
    // The search field's push and pop animations (VTFindCareTransitionCoordinator).
    TransitionCreator findCareTransition;

    // The process's table; read and written on the main thread only.
    static VTCoordinatorCreators& shared();

    // Runs the row's creator; nullptr (logged with the row's name) when the row is empty or the
    // creator made nothing.
    static std::shared_ptr<VTRootCoordinator> make(const RootCreator& creator, std::string_view row,
                                                   const std::shared_ptr<UIKit::UIWindow>& window);
    static std::shared_ptr<VTNavigationCoordinator>
    make(const NavigationCreator& creator, std::string_view row,
         const std::shared_ptr<UIKit::UINavigationController>& navigationController);
    static std::shared_ptr<UIKit::UINavigationControllerDelegate> make(const TransitionCreator& creator,
                                                                       std::string_view row);
};

} // namespace VantraCore
