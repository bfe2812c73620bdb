#pragma once
// The appointments tab's data: the signed-in patient's upcoming and recent past appointments
// (backend) and the services still to be scheduled (FHIR source), fetched in parallel and
// arranged as today (the next appointment, when it is today), upcoming, to be scheduled and past;
// empty sections are left out. A fetch runs on every appearance, pull, return of the network and
// "newAppointmentBooked".
//
// Lists and sections change on the main queue only, together, just before serviceEnded(); when
// fetches overlap only the newest one's answer is applied and ends the loading state. Without a
// patient id nothing is asked of the servers: the tab shows no sections and one error.

#include "VantraCore/Modules/Appointments/AppointmentList/AppointmentCategory.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"

#include "Foundation/IndexPath.h"
#include "Foundation/NotificationCenter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTAppointmentListViewBehaviour;
class VTAppointmentModel;
class VTAppointmentServiceProtocol;
class VTServiceRequestModel;
class VTServiceRequestServiceProtocol;

class VTAppointmentListViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make; the patient id is read from the keychain now, once.
    VTAppointmentListViewModel(std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
                               std::shared_ptr<VTServiceRequestServiceProtocol> serviceRequestService);
    ~VTAppointmentListViewModel() override;
    void build() override;

    std::shared_ptr<VTAppointmentListViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTAppointmentListViewBehaviour>& view);

    // Main thread; returns at once.
    void fetchAppointmens();

    std::int64_t numberOfSections() const { return static_cast<std::int64_t>(sections_.size()); }
    std::int64_t numberOfRows(std::int64_t section) const;
    // The section's category, absent for a section the lists no longer have.
    std::optional<AppointmentCategory> dataFor(const Foundation::IndexPath& indexPath) const;
    // A row of the lists as they are now; null for a row they no longer hold.
    std::shared_ptr<VTAppointmentModel>
    dataForTodaysAppointment(const Foundation::IndexPath& indexPath) const;
    std::shared_ptr<VTAppointmentModel>
    dataForUpcomingAppointment(const Foundation::IndexPath& indexPath) const;
    std::shared_ptr<VTServiceRequestModel>
    dataForServiceRequest(const Foundation::IndexPath& indexPath) const;
    std::shared_ptr<VTAppointmentModel> dataForPastAppointment(const Foundation::IndexPath& indexPath) const;
    std::string titleFor(std::int64_t section) const;
    // Today and upcoming rows open the details (status "UPCOMING"); the others do nothing.
    void didSelectAt(const Foundation::IndexPath& indexPath);

    const std::vector<AppointmentCategory>& sections() const { return sections_; }

private:
    using Appointments = std::vector<std::shared_ptr<VTAppointmentModel>>;
    using ServiceRequests = std::vector<std::shared_ptr<VTServiceRequestModel>>;
    struct Results;

    void newAppointmentBookedNotificationHandler(const Foundation::Notification& notification);
    static Results load(VTAppointmentServiceProtocol& appointments, VTServiceRequestServiceProtocol& requests,
                        const std::string& patientID);
    void apply(Results results);
    void upcomingProcessing(Appointments list);
    void pastProcessing(Appointments list);
    void buildSections();

    const std::shared_ptr<VTAppointmentServiceProtocol> appointmentService_;
    const std::shared_ptr<VTServiceRequestServiceProtocol> serviceRequestService_;
    std::vector<AppointmentCategory> sections_;
    Appointments todaysAppointments_;
    Appointments upcomingAppointments_;
    Appointments pastAppointments_;
    ServiceRequests serviceRequestList_;
    std::weak_ptr<VTAppointmentListViewBehaviour> view_;
    const std::string patientID_;
    Foundation::NotificationToken bookedObserver_;
    // Counts fetches (main thread), so an answer overtaken by a newer fetch is dropped.
    std::uint64_t fetchGeneration_ = 0;
};

} // namespace VantraCore
