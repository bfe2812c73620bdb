/*
 * Loads a patient's upcoming and past appointments and service requests, sorts them into lists and
 * tells the table which sections exist. A fetch starts on the main queue, waits for its three
 * requests on a background task and returns to the main queue, where apply replaces the lists,
 * rebuilds the sections and informs the view. The row and title queries then read that state, so
 * lists and sections have to change together. build and setView must have run before booking
 * notices and results can reach the screen.
 */
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewModel.h"

#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"
#include "VantraCore/Modules/Appointments/AppointmentList/VTAppointmentListViewBehaviour.h"
#include "VantraCore/NetworkServices/Helpers/VTRequestError.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentListPayload.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTOperator.h"
#include "VantraCore/NetworkServices/Services/ServiceRequest/VTServiceRequestServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"
#include "VantraCore/Utilities/Extensions/NotificationNames.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/Task.h"

#include <algorithm>
#include <exception>

namespace VantraCore {

namespace {

// Upper limits sent with the two appointment requests: up to 100 for upcoming but just 3 for past.
constexpr std::int64_t upcomingCount = 100;
constexpr std::int64_t pastCount = 3;

// The start as the today test and the sort read it; an appointment without one sorts first.
Foundation::Date start(const VTAppointmentModel& appointment) {
    return appointment.startDate.get().value_or(Foundation::Date());
}

// Comparing two dates through this text ignores whatever the format leaves out.
std::string dayText(Foundation::Date date) {
    return DateCalendar::toString(date, std::string(rawValue(DateTimeFormats::format3)));
}

} // namespace

// One fetch's answers; an error replaces its list.
struct VTAppointmentListViewModel::Results {
    // An empty optional means the list did not arrive; apply then shows it as having no entries.
    std::optional<Appointments> upcoming, past;
    std::optional<ServiceRequests> serviceRequests;
    std::exception_ptr error;
};

// The patient's id is read once, at construction. If the keychain has none it stays empty, and
// load turns that into an error instead of sending a request.
VTAppointmentListViewModel::VTAppointmentListViewModel(
    std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
    std::shared_ptr<VTServiceRequestServiceProtocol> serviceRequestService)
    : appointmentService_(std::move(appointmentService)),
      serviceRequestService_(std::move(serviceRequestService)),
      patientID_(VTKeychainWrapper::current()->patientID().value_or("")) {}

VTAppointmentListViewModel::~VTAppointmentListViewModel() = default;

// Separate from the constructor because shared_from_this() works only once a shared_ptr owns the
// object. The observer holds a weak pointer, so a registered closure does not keep the view model
// alive.
void VTAppointmentListViewModel::build() {
    VTBaseViewModel::build();
    std::weak_ptr<VTAppointmentListViewModel> weak =
        std::static_pointer_cast<VTAppointmentListViewModel>(shared_from_this());
    // Posted from any thread; the fetch starts on the main queue like every other.
    bookedObserver_ = Foundation::NotificationCenter::defaultCenter().addObserver(
        newAppointmentBooked, nullptr, Foundation::DispatchQueue::main(),
        [weak](const Foundation::Notification& note) {
            if (auto self = weak.lock())
                self->newAppointmentBookedNotificationHandler(note);
        });
}

// The screen plays two parts: view_ hears about loading and results, the reachability delegate
// about the connection. view_ is locked before each use, since the screen may be gone by the time
// an answer arrives.
void VTAppointmentListViewModel::setView(const std::shared_ptr<VTAppointmentListViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

void VTAppointmentListViewModel::newAppointmentBookedNotificationHandler(const Foundation::Notification&) {
    fetchAppointmens();
}

// Offline, nothing is started and the present lists stay; the delegate hears of it instead of the
// view's serviceStarted. Online, serviceStarted comes before the task is launched, so the view
// hears of the start ahead of any result.
void VTAppointmentListViewModel::fetchAppointmens() {
    if (!VantraCoreServices::shared().isNetworkAvailable()) {
        if (auto delegate = reachabilityDelegate())
            delegate->noNetworkAvailable();
        return;
    }
    if (auto view = view_.lock())
        view->serviceStarted();
    // Only the newest fetch may change the lists. If a pull starts fetch 2 while fetch 1 is
    // running, the answer of 1 finds the counter at 2 and is dropped, even when it arrives last.
    // The number is raised and compared on the main queue, so it needs no lock.
    const auto generation = ++fetchGeneration_;
    auto self = std::static_pointer_cast<VTAppointmentListViewModel>(shared_from_this());
    // The captured self keeps the view model, and with it both services, alive until the results
    // are delivered; load works on plain references to those services.
    Foundation::Task<>::detached([self, generation] {
        auto results = load(*self->appointmentService_, *self->serviceRequestService_, self->patientID_);
        Foundation::DispatchQueue::main().async([self, generation, results = std::move(results)]() mutable {
            if (generation == self->fetchGeneration_)
                self->apply(std::move(results));
        });
    });
}

// Blocks until all three requests are done, so it has to run away from the main queue. It touches
// no members and returns everything in Results, which leaves the lists to the main queue alone.
VTAppointmentListViewModel::Results
VTAppointmentListViewModel::load(VTAppointmentServiceProtocol& appointments,
                                 VTServiceRequestServiceProtocol& requests, const std::string& patientID) {
    Results results;
    // No patient, no request: a query without one would not be scoped to anyone.
    if (patientID.empty()) {
        results.error = std::make_exception_ptr(VTRequestError::missingPatientID());
        return results;
    }
    // Starts one appointment request and returns at once. The patient id is copied into the task,
    // but the service is held by reference, which holds up because load waits for each task before
    // it returns.
    auto list = [&appointments, &patientID](std::int64_t count, VTOperator dateKey) {
        return Foundation::Task<VTAppointmentServiceProtocol::AppointmentList>::run(
            [&appointments, patientID, count, dateKey] {
                const VTAppointmentListPayload payload{
                    patientID, count, std::string(rawValue(dateKey)),
                    VTAppointmentListPayload::dateTimeText(Foundation::Date::now())};
                return appointments.fetchAppointmentList(payload);
            });
    };
    // All three tasks are started before the first wait, so the total time is about that of the
    // slowest, not the sum.
    auto upcoming = list(upcomingCount, VTOperator::ge);
    auto past = list(pastCount, VTOperator::lt);
    auto serviceRequests = Foundation::Task<std::optional<ServiceRequests>>::run(
        [&requests, patientID] { return requests.fetchServiceRequestList(patientID); });
    // Catches everything, so one failure neither skips the remaining waits nor discards their
    // lists. Only the first error in waiting order is kept: if past and service requests both
    // fail, past's is reported and the upcoming list is still shown.
    auto wait = [&results](const auto& task, auto& into) {
        try {
            // A request that succeeds without a list counts as an empty list, not as an error.
            into = task.value().value_or(std::decay_t<decltype(*into)>{});
        } catch (...) {
            if (!results.error)
                results.error = std::current_exception();
        }
    };
    wait(upcoming, results.upcoming);
    wait(past, results.past);
    wait(serviceRequests, results.serviceRequests);
    return results;
}

// buildSections comes after the three lists are filled because it asks which of them are empty.
// The view is told last, since its reload reads lists and sections at once. After a failed request
// the matching list becomes empty; its earlier rows are not kept.
void VTAppointmentListViewModel::apply(Results results) {
    serviceRequestList_ = results.serviceRequests.value_or(ServiceRequests{});
    upcomingProcessing(results.upcoming.value_or(Appointments{}));
    pastProcessing(results.past.value_or(Appointments{}));
    buildSections();
    auto view = view_.lock();
    if (!view)
        return;
    view->serviceEnded();
    if (results.error) {
        // Rethrowing is the way to get at the exception behind an exception_ptr. Anything not
        // derived from std::exception has no message to show, so it gets a general one.
        try {
            std::rethrow_exception(results.error);
        } catch (const std::exception& error) {
            view->showError(error);
        } catch (...) {
            view->showError(std::runtime_error("The appointments could not be loaded."));
        }
    }
}

// Sorts by start, earliest first, and moves the front entry to the today list if its day is the
// current one. With starts today 15:00, tomorrow and next week, today gets one entry and upcoming
// keeps two. Equal starts stay in the order received.
void VTAppointmentListViewModel::upcomingProcessing(Appointments list) {
    todaysAppointments_.clear();
    upcomingAppointments_ = std::move(list);
    std::stable_sort(upcomingAppointments_.begin(), upcomingAppointments_.end(),
                     [](const auto& a, const auto& b) { return start(*a) < start(*b); });
    // Only the earliest is looked at: a second appointment today stays under upcoming.
    if (!upcomingAppointments_.empty() &&
        dayText(start(*upcomingAppointments_.front())) == dayText(Foundation::Date::now())) {
        todaysAppointments_.push_back(upcomingAppointments_.front());
        upcomingAppointments_.erase(upcomingAppointments_.begin());
    }
}

// The swapped comparison puts the latest start first, so the most recent visit heads the section.
void VTAppointmentListViewModel::pastProcessing(Appointments list) {
    pastAppointments_ = std::move(list);
    std::stable_sort(pastAppointments_.begin(), pastAppointments_.end(),
                     [](const auto& a, const auto& b) { return start(*b) < start(*a); });
}

// Only lists with entries get a section, so a section number is a position in sections_, not an
// enum value. With upcoming and past filled and the others empty, section 1 is past. The order of
// the pushes is the order on screen.
void VTAppointmentListViewModel::buildSections() {
    sections_.clear();
    if (!todaysAppointments_.empty())
        sections_.push_back(AppointmentCategory::today);
    if (!upcomingAppointments_.empty())
        sections_.push_back(AppointmentCategory::upcoming);
    if (!serviceRequestList_.empty())
        sections_.push_back(AppointmentCategory::toBeScheduled);
    if (!pastAppointments_.empty())
        sections_.push_back(AppointmentCategory::past);
}

// A section number beyond the list gives 0 rows. past is handled after the switch, which gives the
// function a return on every path.
std::int64_t VTAppointmentListViewModel::numberOfRows(std::int64_t section) const {
    const auto* category = elementAt(sections_, section);
    if (!category)
        return 0;
    switch (*category) {
    case AppointmentCategory::today:
        return static_cast<std::int64_t>(todaysAppointments_.size());
    case AppointmentCategory::upcoming:
        return static_cast<std::int64_t>(upcomingAppointments_.size());
    case AppointmentCategory::toBeScheduled:
        return static_cast<std::int64_t>(serviceRequestList_.size());
    case AppointmentCategory::past:
        break;
    }
    return static_cast<std::int64_t>(pastAppointments_.size());
}

std::optional<AppointmentCategory>
VTAppointmentListViewModel::dataFor(const Foundation::IndexPath& indexPath) const {
    const auto* category = elementAt(sections_, indexPath.section());
    return category ? std::optional(*category) : std::nullopt;
}

namespace {

// Returns the row's pointer by value, or null if the row no longer exists. The caller thus shares
// ownership of the model and can go on using it after a new fetch has replaced the list.
template <class List>
typename List::value_type rowOf(const List& list, const Foundation::IndexPath& indexPath) {
    const auto* found = elementAt(list, indexPath.row());
    return found ? *found : nullptr;
}

} // namespace

std::shared_ptr<VTAppointmentModel>
VTAppointmentListViewModel::dataForTodaysAppointment(const Foundation::IndexPath& indexPath) const {
    return rowOf(todaysAppointments_, indexPath);
}

std::shared_ptr<VTAppointmentModel>
VTAppointmentListViewModel::dataForUpcomingAppointment(const Foundation::IndexPath& indexPath) const {
    return rowOf(upcomingAppointments_, indexPath);
}

std::shared_ptr<VTServiceRequestModel>
VTAppointmentListViewModel::dataForServiceRequest(const Foundation::IndexPath& indexPath) const {
    return rowOf(serviceRequestList_, indexPath);
}

std::shared_ptr<VTAppointmentModel>
VTAppointmentListViewModel::dataForPastAppointment(const Foundation::IndexPath& indexPath) const {
    return rowOf(pastAppointments_, indexPath);
}

// An unknown section gets an empty title, in line with the 0 rows that numberOfRows reports for
// it.
std::string VTAppointmentListViewModel::titleFor(std::int64_t section) const {
    const auto* category = elementAt(sections_, section);
    return category ? title(*category) : "";
}

// Only today and upcoming cards open details; other sections and outdated index paths end quietly.
// The empty category of an unknown section differs from both values, so the first test covers it
// too.
void VTAppointmentListViewModel::didSelectAt(const Foundation::IndexPath& indexPath) {
    const auto category = dataFor(indexPath);
    if (category != AppointmentCategory::today && category != AppointmentCategory::upcoming)
        return;
    const auto appointment = category == AppointmentCategory::today ? dataForTodaysAppointment(indexPath)
                                                                    : dataForUpcomingAppointment(indexPath);
    if (!appointment)
        return;
    // A today card is opened with the same status text as an upcoming one.
    if (auto view = view_.lock())
        view->navigateToAppointmentDetails(title(AppointmentCategory::upcoming),
                                           appointment->appointmentId.get().value_or(""));
}

} // namespace VantraCore
