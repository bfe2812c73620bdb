#pragma once
// The appointment operations over one service manager: the backend manager serves the list,
// details, slot search and booking; the HAPI FHIR manager serves the cancellation. Through the
// other manager an operation's request is the empty one, which fails when sent. The coded lists
// come from the resource bundle and never touch the network.

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentServiceProtocol.h"

namespace VantraCore {

class VTAppointmentService final : public BaseService, public VTAppointmentServiceProtocol {
public:
    using BaseService::BaseService;

    AppointmentList fetchAppointmentList(const VTAppointmentListPayload& payload) override;
    std::shared_ptr<VTAppointmentModel> fetchAppointmentDetails(const std::string& appointmentID) override;
    std::vector<VTAppointmentTypeModel> fetchAppointmentTypeList() override;
    // The reasons of the specialities whose code is one of the given codes (exact text), in
    // file order, duplicates kept; of every speciality when no codes are given or none matches.
    std::vector<VTReasonForVisitModel> fetchReasonForVisitList(
        const std::optional<std::vector<std::string>>& practitionerSpecialityCodes) override;
    AppointmentList fetchAppointmentSlots(const VTFindSlotPayloadModel& findSlotPayload) override;
    std::shared_ptr<FHIR::R4::Appointment>
    createAppointment(const VTBookAppointmentTransaction& bookAppointmentPayLoad) override;
    std::vector<VTReasonForCancelModel> fetchReasonForCancelList() override;
    std::shared_ptr<FHIR::R4::Appointment>
    cancelAppointment(const std::string& appointmentID,
                      const nlohmann::json& cancelAppointmentPayload) override;
};

} // namespace VantraCore
