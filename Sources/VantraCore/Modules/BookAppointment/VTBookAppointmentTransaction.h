#pragma once
// The booking record, copied from step to step of the booking flow: each step fills in its
// choice, the slot search and the booking request read it. Copies share the model objects.

#include "VantraCore/Models/CodedList/VTAppointmentTypeModel.h"
#include "VantraCore/Models/CodedList/VTReasonForVisitModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace FHIR::R4 {
class Appointment;
}

namespace VantraCore {

class VTLocationModel;
class VTPractitionerModel;
class VTAppointmentSlotModel;

struct VTBookAppointmentTransaction {
    std::optional<std::string> patientID;
    std::optional<VTReasonForVisitModel> reason;
    std::optional<VTAppointmentTypeModel> appointmentVisitType;
    std::shared_ptr<FHIR::R4::Appointment> appointmentInfo;
    std::optional<std::vector<std::shared_ptr<VTLocationModel>>> locationList;
    std::shared_ptr<VTLocationModel> selectedLocationData;
    std::shared_ptr<VTPractitionerModel> practitionerData;
    std::shared_ptr<VTAppointmentSlotModel> slotData;
    std::optional<std::string> appointmentNotes;
};

} // namespace VantraCore
