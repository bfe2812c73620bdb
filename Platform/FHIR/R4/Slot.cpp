/*
 * Describes the JSON form of an R4 Slot for any visitor and tells the decoder when a required
 * element is absent.
 */
#include "FHIR/R4/Slot.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

using JSON::isMissing;

template <class V> void fields(V& v, Slot& t) {
    JSON::domainResourceFields(v, t);
    v.field("identifier", t.identifier);
    v.field("serviceCategory", t.serviceCategory);
    v.field("serviceType", t.serviceType);
    v.field("specialty", t.specialty);
    v.field("appointmentType", t.appointmentType);
    v.field("schedule", t.schedule);
    v.field("status", t.status);
    v.field("start", t.start);
    v.field("end", t.end);
    v.field("overbooked", t.overbooked);
    v.field("comment", t.comment);
}

FHIR_JSON_RESOURCE_CODEC(Slot)

void Slot::checkRequired(JSON::Decoder& decoder) const {
    // These four are the elements FHIR requires of a slot. The test is for presence alone; a slot
    // without schedule and end has schedule reported first. The other fields may be left out.
    if (isMissing(schedule))
        decoder.failMissing("schedule");
    if (isMissing(status))
        decoder.failMissing("status");
    if (isMissing(start))
        decoder.failMissing("start");
    if (isMissing(end))
        decoder.failMissing("end");
}

} // namespace FHIR::R4
