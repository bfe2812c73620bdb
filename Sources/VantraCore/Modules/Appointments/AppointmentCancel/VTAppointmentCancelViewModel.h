#pragma once
// The cancellation form: the reasons (from the resource bundle), whether their section is open,
// the chosen reason and the comment, and the request that cancels the appointment: its FHIR
// resource with "status" "cancelled" and the reason and comment as "cancelationReason", sent as
// an update of that appointment.
//
// Only a resource that is this appointment's own FHIR Appointment is sent, and the body must
// decode as an R4 Appointment before it goes out; otherwise the screen shows the generic error
// and nothing is sent. One request at a time: a tap while one runs is ignored. Form state
// changes on the main queue only.

#include "VantraCore/Models/CodedList/VTReasonForCancelModel.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTCancelAppointmentSection.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"

#include "Foundation/IndexPath.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTAppointmentCancelHeaderViewDataSource;
class VTAppointmentCancelViewBehaviour;
class VTAppointmentServiceProtocol;

class VTAppointmentCancelViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make.
    VTAppointmentCancelViewModel(std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
                                 std::string appointmentID, nlohmann::json resource);

    std::shared_ptr<VTAppointmentCancelViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTAppointmentCancelViewBehaviour>& view);

    void fetchReasonForCancelData();
    std::int64_t numberOfSections() const { return static_cast<std::int64_t>(sections_.size()); }
    std::int64_t numberOfRowsInSections(std::int64_t section) const;
    std::string titleForRowAt(const Foundation::IndexPath& indexPath) const;
    bool isSelectedForRowAt(const Foundation::IndexPath& indexPath) const;
    std::shared_ptr<const VTAppointmentCancelHeaderViewDataSource> dataForHeaderIn(std::int64_t section) const;
    void didSelectAt(const Foundation::IndexPath& indexPath);
    void tapOnSectionHeaderView(std::int64_t index);
    void update(std::optional<std::string> comment);
    void cancelAppointment();

    const std::optional<std::string>& commentsForCancel() const { return commentsForCancel_; }
    const std::string& appointmentID() const { return appointmentID_; }
    const nlohmann::json& resource() const { return resource_; }
    bool isCancelling() const { return isCancelling_; }

    // The request body: the resource with "status" and "cancelationReason" replaced.
    nlohmann::json cancelAppointmentPayload() const;

private:
    void buildSections();
    void reload();

    const std::shared_ptr<VTAppointmentServiceProtocol> appointmentService_;
    std::vector<VTCancelAppointmentSection> sections_;
    std::vector<VTReasonForCancelModel> reasonForCancelList_;
    std::optional<Foundation::IndexPath> selectedIndexPath_;
    bool isSectionExpanded_ = false;
    std::optional<VTReasonForCancelModel> selectedReasonForCancel_;
    std::optional<std::string> commentsForCancel_;
    std::weak_ptr<VTAppointmentCancelViewBehaviour> view_;
    const std::string appointmentID_;
    const nlohmann::json resource_;
    bool isCancelling_ = false;
};

} // namespace VantraCore
