/*
 * Connects the shared table of coordinator creators to the concrete coordinator classes.
 * Registration builds no coordinator; it stores functions, and each call to one of them makes a
 * new coordinator owned by the caller through a shared pointer. Most screens start from a
 * navigation controller and share one template, while login and the find-care transition have
 * creators of their own. The assignments do not depend on each other's order, and running them
 * again just replaces each creator with an equivalent one.
 */
#include "CoordinatorRegistry.h"

#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentReview/VTAppointmentReviewCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSuccess/VTAppointmentSuccessCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentParentCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentsListCoordinator.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListCoordinator.h"
#include "VantraCore/Modules/FindCare/Home/TransitionAnimaters/VTFindCareTransitionCoordinator.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeCoordinator.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamCoordinator.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareCoordinator.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailCoordinator.h"
#include "VantraCore/Modules/Home/VTHomeCoordinator.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailCoordinator.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinator.h"
#include "VantraCore/Modules/Login/VTLoginCoordinator.h"
#include "VantraCore/Modules/Medication/MedicationCoordinator.h"
#include "VantraCore/Modules/Messages/MessageCoordinator.h"
#include "VantraCore/Modules/MyHealth/MyHealthCoordinator.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailCoordinator.h"

namespace VantraAmbrel {

namespace {

// Makes the creator for one coordinator class. The lambda captures nothing and returns a pointer
// to the concrete class; returning it as NavigationCreator gives all these rows one common type.
// Coordinator must be constructible from a shared navigation controller, or the line that names it
// does not compile.
template <class Coordinator> VantraCore::VTCoordinatorCreators::NavigationCreator navigation() {
    return [](const std::shared_ptr<UIKit::UINavigationController>& navigationController) {
        return std::make_shared<Coordinator>(navigationController);
    };
}

} // namespace

void registerCoordinatorCreators() {
    // Must be a reference: the rows have to land in the shared object, not in a local copy.
    auto& creators = VantraCore::VTCoordinatorCreators::shared();
    // Login is built on the window itself instead of a navigation controller, so the template does
    // not fit it.
    creators.login = [](const std::shared_ptr<UIKit::UIWindow>& window) {
        return std::make_shared<VantraCore::VTLoginCoordinator>(window);
    };
    // The trailing parentheses call the template, not the coordinator: this stores a function, and
    // a VTHomeCoordinator exists only once `home` is called with a navigation controller.
    creators.home = navigation<VantraCore::VTHomeCoordinator>();
    creators.messages = navigation<VantraCore::MessageCoordinator>();
    creators.medication = navigation<VantraCore::MedicationCoordinator>();
    creators.myHealth = navigation<VantraCore::MyHealthCoordinator>();
    creators.environmentList = navigation<VantraCore::VTEnvironmentListCoordinator>();
    creators.bookAppointment = navigation<VantraCore::VTBookAppointmentParentCoordinator>();
    creators.comments = navigation<VantraCore::VTCommentsCoordinator>();
    creators.scheduleAppointment = navigation<VantraCore::VTScheduleAppointmentCoordinator>();
    creators.appointmentReview = navigation<VantraCore::VTAppointmentReviewCoordinator>();
    creators.appointmentSuccess = navigation<VantraCore::VTAppointmentSuccessCoordinator>();
    creators.practitionerDetail = navigation<VantraCore::VTPractitionerDetailCoordinator>();
    creators.findCare = navigation<VantraCore::VTFindCareCoordinator>();
    creators.appointments = navigation<VantraCore::VTAppointmentsListCoordinator>();
    creators.appointmentDetails = navigation<VantraCore::VTAppointmentDetailsCoordinator>();
    creators.locationDetail = navigation<VantraCore::VTLocationDetailCoordinator>();
    creators.locationSearch = navigation<VantraCore::VTLocationSearchCoordinator>();
    creators.findCareHome = navigation<VantraCore::VTFindCareHomeCoordinator>();
    creators.careTeam = navigation<VantraCore::VTCareTeamCoordinator>();
    creators.specialityDetail = navigation<VantraCore::VTSpecialityDetailCoordinator>();
    // Takes no argument, as this coordinator is built without a window or a navigation controller.
    creators.findCareTransition = [] {
        return std::make_shared<VantraCore::VTFindCareTransitionCoordinator>();
    };
}

} // namespace VantraAmbrel
