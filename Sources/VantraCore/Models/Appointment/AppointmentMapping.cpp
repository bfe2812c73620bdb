// The mapping of an R4 Appointment from the backend, with the Slots it contains.

#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Appointment/VTAppointmentSlotModel.h"
#include "VantraCore/Models/Converter/FHIRValues.h"
#include "VantraCore/Models/Converter/ToVTModelConvertible.h"

#include "FHIR/R4/Appointment.h"
#include "FHIR/R4/Slot.h"

namespace VantraCore {

namespace {

using FHIR::R4::Appointment;

// The first participant whose actor refers to a resource of `resourceType`.
const Appointment::Participant* participantOfType(const Appointment& resource,
                                                  std::string_view resourceType) {
    // The actor is optional, so it is tested before its reference is read. The result points into
    // the participant array of the resource, so it must not outlive that array or be kept across a
    // change to it.
    for (const auto& participant : resource.participant)
        if (participant.actor && FHIRValues::referencedId(participant.actor->reference, resourceType))
            return &participant;
    return nullptr;
}

// Looks at the first coding only: when that one has no display, later codings are not tried and
// the result is empty.
std::optional<std::string> firstCodingDisplay(const FHIR::CodeableConcept* codeableConcept) {
    if (!codeableConcept || codeableConcept->coding.empty())
        return std::nullopt;
    return FHIRValues::displayText(codeableConcept->coding.front().display);
}

// Adds one slot model for each Slot contained in the appointment, in their order there; an
// appointment that contains none leaves the relation as it was.
void setAppointmentSlotValues(const Appointment& resource, VTAppointmentModel& appointmentModel) {
    for (const auto& slot : resource.containedResources<FHIR::R4::Slot>()) {
        auto slotModel = VTAppointmentSlotModel::make();
        slotModel->slotId = slot->id.value;
        slotModel->startDate = FHIRValues::moment(slot->start);
        slotModel->endDate = FHIRValues::moment(slot->end);
        slotModel->status = slot->status.value;
        // Each slot carries the whole appointment: booking sends it back as it came.
        slotModel->appointmentResource = FHIRValues::jsonSnapshot(resource);
        appointmentModel.appointmentSlots.add(slotModel);
    }
}

std::shared_ptr<VTAppointmentModel> toVTModelFromVTWS(const Appointment& resource) {
    auto model = VTAppointmentModel::make();
    model->appointmentId = resource.id.value;
    model->startDate = FHIRValues::moment(resource.start);
    model->endDate = FHIRValues::moment(resource.end);
    model->status = resource.status.value;
    // An absent appointment type and an empty service type list are both passed as null, which
    // gives no text. Of several service types only the first is used.
    model->appointmentType =
        firstCodingDisplay(resource.appointmentType ? &*resource.appointmentType : nullptr);
    model->serviceType =
        firstCodingDisplay(resource.serviceType.empty() ? nullptr : &resource.serviceType.front());
    model->notes = FHIRValues::displayText(resource.comment);
    model->resource = FHIRValues::jsonSnapshot(resource);
    // A participant found here is known to have an actor, since participantOfType tested it, so
    // the actor is dereferenced without another check. The reference "Practitioner/12" gives the
    // id "12".
    if (const auto* practitioner = participantOfType(resource, "Practitioner")) {
        model->practitionerId = FHIRValues::referencedId(practitioner->actor->reference, "Practitioner");
        model->practitionerName = FHIRValues::displayText(practitioner->actor->display);
    }
    // Without a location participant both location fields stay unset, which is how the appointment
    // card recognises a video visit.
    if (const auto* location = participantOfType(resource, "Location")) {
        model->locationId = FHIRValues::referencedId(location->actor->reference, "Location");
        model->locationName = FHIRValues::displayText(location->actor->display);
    }
    setAppointmentSlotValues(resource, *model);
    return model;
}

} // namespace

// The service type is ignored: an Appointment is mapped in the same way whichever server is named.
std::shared_ptr<VTAppointmentModel> toVTModel(const Appointment& resource, FHIRServiceType) {
    return toVTModelFromVTWS(resource);
}

} // namespace VantraCore
