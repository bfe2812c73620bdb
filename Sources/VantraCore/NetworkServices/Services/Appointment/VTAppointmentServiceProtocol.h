#pragma once
// What the appointment screens ask of the appointment service: the patient's appointments,
// one appointment, the free slots of a booking, the booking and the cancellation, and the
// coded lists of visit types and reasons. Every operation blocks its worker thread.

#include "VantraCore/Models/Appointment/VTFindSlotPayloadModel.h"
#include "VantraCore/Models/CodedList/VTAppointmentTypeModel.h"
#include "VantraCore/Models/CodedList/VTReasonForCancelModel.h"
#include "VantraCore/Models/CodedList/VTReasonForVisitModel.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentListPayload.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace FHIR::R4 {
class Appointment;
}

namespace VantraCore {

class VTAppointmentModel;

class VTAppointmentServiceProtocol {
public:
    using AppointmentList = std::optional<std::vector<std::shared_ptr<VTAppointmentModel>>>;

    virtual ~VTAppointmentServiceProtocol() = default;

    // The server operations throw what building, sending or converting threw; a conversion of
    // another type gives nothing (the lists nullopt, the details nullptr).
    virtual AppointmentList fetchAppointmentList(const VTAppointmentListPayload& payload) = 0;
    virtual std::shared_ptr<VTAppointmentModel> fetchAppointmentDetails(const std::string& appointmentID) = 0;
    // The list files: empty when the file is missing; a read or decoding error is thrown.
    virtual std::vector<VTAppointmentTypeModel> fetchAppointmentTypeList() = 0;
    virtual std::vector<VTReasonForVisitModel>
    fetchReasonForVisitList(const std::optional<std::vector<std::string>>& practitionerSpecialityCodes) = 0;
    // Appointments of the slot search, each carrying its free slots.
    virtual AppointmentList fetchAppointmentSlots(const VTFindSlotPayloadModel& findSlotPayload) = 0;
    // The booked appointment as the backend answered it.
    virtual std::shared_ptr<FHIR::R4::Appointment>
    createAppointment(const VTBookAppointmentTransaction& bookAppointmentPayLoad) = 0;
    virtual std::vector<VTReasonForCancelModel> fetchReasonForCancelList() = 0;
    // Replaces the appointment with `cancelAppointmentPayload` (the whole resource, its status
    // set to "cancelled"); the stored appointment as the server answered it.
    virtual std::shared_ptr<FHIR::R4::Appointment>
    cancelAppointment(const std::string& appointmentID, const nlohmann::json& cancelAppointmentPayload) = 0;
};

} // namespace VantraCore
