/*
 * Maps a practitioner and their qualifications to JSON members. The qualification's list, codec
 * and required check come first, and the practitioner's list refers to them through
 * `qualification`.
 */
#include "FHIR/R4/Practitioner.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

using JSON::isMissing;

template <class V> void fields(V& v, Practitioner::Qualification& t) {
    JSON::backboneElementFields(v, t);
    v.field("identifier", t.identifier);
    v.field("code", t.code);
    v.field("period", t.period);
    v.field("issuer", t.issuer);
}

FHIR_JSON_CODEC(Practitioner::Qualification)

void checkRequired(JSON::Decoder& decoder, const Practitioner::Qualification& t) {
    // The code tells what the qualification is, so it must be there; `issuer`, `period` and
    // `identifier` may all be absent.
    if (isMissing(t.code))
        decoder.failMissing("code");
}

template <class V> void fields(V& v, Practitioner& t) {
    JSON::domainResourceFields(v, t);
    v.field("identifier", t.identifier);
    v.field("active", t.active);
    v.field("name", t.name);
    v.field("telecom", t.telecom);
    v.field("address", t.address);
    v.field("gender", t.gender);
    v.field("birthDate", t.birthDate);
    v.field("photo", t.photo);
    v.field("qualification", t.qualification);
    // A plain list of language concepts, not the nested type with a `preferred` flag that Patient
    // uses under the same key.
    v.field("communication", t.communication);
}

FHIR_JSON_RESOURCE_CODEC(Practitioner)

} // namespace FHIR::R4
