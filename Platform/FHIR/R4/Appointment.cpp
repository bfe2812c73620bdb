/*
 * Ties an appointment and its participants to their JSON members and reports required members that
 * are absent. Each of the two types has a `fields` template that pairs a JSON key with the member
 * holding it; the visitor is a template parameter, so one list can serve different visitors. A
 * participant is checked by a free function, the appointment by its own member function.
 */
#include "FHIR/R4/Appointment.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

using JSON::isMissing;

template <class V> void fields(V& v, Appointment::Participant& t) {
    JSON::backboneElementFields(v, t);
    v.field("type", t.type);
    v.field("actor", t.actor);
    v.field("required", t.required);
    v.field("status", t.status);
    v.field("period", t.period);
}

FHIR_JSON_CODEC(Appointment::Participant)

void checkRequired(JSON::Decoder& decoder, const Appointment::Participant& t) {
    // `status` is the one member tested here. A participant without an `actor` passes, so code
    // reading `actor` must allow for an empty one.
    if (isMissing(t.status))
        decoder.failMissing("status");
}

template <class V> void fields(V& v, Appointment& t) {
    JSON::domainResourceFields(v, t);
    v.field("identifier", t.identifier);
    v.field("status", t.status);
    v.field("cancelationReason", t.cancelationReason);
    v.field("serviceCategory", t.serviceCategory);
    v.field("serviceType", t.serviceType);
    v.field("specialty", t.specialty);
    v.field("appointmentType", t.appointmentType);
    v.field("reasonCode", t.reasonCode);
    v.field("reasonReference", t.reasonReference);
    v.field("priority", t.priority);
    v.field("description", t.description);
    v.field("supportingInformation", t.supportingInformation);
    v.field("start", t.start);
    v.field("end", t.end);
    v.field("minutesDuration", t.minutesDuration);
    v.field("slot", t.slot);
    v.field("created", t.created);
    v.field("comment", t.comment);
    v.field("patientInstruction", t.patientInstruction);
    v.field("basedOn", t.basedOn);
    v.field("participant", t.participant);
    v.field("requestedPeriod", t.requestedPeriod);
}

FHIR_JSON_RESOURCE_CODEC(Appointment)

void Appointment::checkRequired(JSON::Decoder& decoder) const {
    if (isMissing(status))
        decoder.failMissing("status");
    // Tests the list itself and does not look into it: an appointment with one participant that
    // lacks a `status` gets past this line, and that gap is for the participant overload above to
    // report.
    if (isMissing(participant))
        decoder.failMissing("participant");
}

} // namespace FHIR::R4
