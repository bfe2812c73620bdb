#pragma once
// The appointment details' data: loads one appointment (backend), then its practitioner (FHIR
// source) and care location (backend) in parallel, and turns them into the header texts and up
// to four rows: provider, location (with directions), contact (phone and opening hours) and
// notes (opening and closing). It prepares the calendar event for the event editor and keeps the
// appointment's FHIR resource for the cancellation.
//
// Loaded values change on the main queue only, just before serviceEnded(); an older load that
// finishes after a newer one is dropped. A row is shown from what it needs alone: a practitioner
// that could not be read takes only the provider row away; any failed read of a load is told to
// the screen once, after it has shown what the load gave.

#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsRow.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"

#include "Foundation/IndexPath.h"
#include "Foundation/URL.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTAppointmentDetailsViewBehaviour;
class VTAppointmentModel;
class VTAppointmentServiceProtocol;
class VTLocationModel;
class VTLocationServiceProtocol;
class VTPractitionerModel;
class VTPractitionerServiceProtocol;
class VTRowIconCarrotViewDataSource;

class VTAppointmentDetailsViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make.
    VTAppointmentDetailsViewModel(std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
                                  std::shared_ptr<VTPractitionerServiceProtocol> practitionerService,
                                  std::shared_ptr<VTLocationServiceProtocol> locationService,
                                  std::string appointmentID);

    std::shared_ptr<VTAppointmentDetailsViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTAppointmentDetailsViewBehaviour>& view);

    // Main thread. Nothing at all for an empty id; without network only noNetworkAvailable().
    void fetchAppointmentDetailsData();
    std::int64_t numberOfRowsInSections() const { return static_cast<std::int64_t>(rows_.size()); }
    std::shared_ptr<const VTRowIconCarrotViewDataSource>
    dataForRowAt(const Foundation::IndexPath& indexPath) const;
    void didSelectAt(const Foundation::IndexPath& indexPath);
    // Asks for calendar access, then hands the event to the editor. Nothing before an appointment
    // has loaded.
    void tapOnAddToCalendar();
    // True once a load found the appointment.
    bool canAddToCalendar() const { return appointment_ != nullptr; }

    std::optional<std::string> serviceType() const;
    std::optional<std::string> dateTime() const;
    const std::vector<VTAppointmentDetailsRow>& rows() const { return rows_; }
    const std::string& appointmentID() const { return appointmentID_; }
    const nlohmann::json& resource() const { return resource_; }
    // True once a load found the appointment and its resource is that appointment's own FHIR
    // Appointment, so a cancellation can be built from it.
    bool canCancel() const;

    // The maps address (the environment's maps service) from the preferred place to the
    // location; none without either position or without a maps service.
    std::optional<Foundation::URL> getDirectionURL() const;
    std::optional<std::string> getContactInfo() const;
    std::string getProviderInfo() const;
    std::string getLocationInfo() const;

private:
    struct Loaded;
    static Loaded load(const std::shared_ptr<VTAppointmentDetailsViewModel>& self);
    void apply(Loaded loaded);
    std::vector<VTAppointmentDetailsRow> buildRows() const;
    std::shared_ptr<const VTRowIconCarrotViewDataSource>
    getNotesData(const VTAppointmentModel& appointment) const;

    const std::shared_ptr<VTAppointmentServiceProtocol> appointmentService_;
    const std::shared_ptr<VTPractitionerServiceProtocol> practitionerService_;
    const std::shared_ptr<VTLocationServiceProtocol> locationService_;
    std::shared_ptr<VTAppointmentModel> appointment_;
    std::shared_ptr<VTPractitionerModel> practitioner_;
    std::shared_ptr<VTLocationModel> location_;
    std::vector<VTAppointmentDetailsRow> rows_;
    bool isNotesExpanded_ = false;
    std::weak_ptr<VTAppointmentDetailsViewBehaviour> view_;
    const std::string appointmentID_;
    nlohmann::json resource_ = nlohmann::json::object();
    // Counts loads (main thread), so a load overtaken by a newer one is dropped.
    std::uint64_t loadGeneration_ = 0;
};

} // namespace VantraCore
