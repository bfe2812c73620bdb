/*
 * Maps a patient, with contacts, languages and links to other records, to JSON members. Each
 * nested type has its own field list and codec ahead of the patient's list, which refers to them
 * by member. Required members are checked for languages and links; contacts and the patient itself
 * have no such check here, so a patient without a name or birth date is to be expected.
 */
#include "FHIR/R4/Patient.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

using JSON::isMissing;

template <class V> void fields(V& v, Patient::Contact& t) {
    JSON::backboneElementFields(v, t);
    v.field("relationship", t.relationship);
    v.field("name", t.name);
    v.field("telecom", t.telecom);
    v.field("address", t.address);
    v.field("gender", t.gender);
    v.field("organization", t.organization);
    v.field("period", t.period);
}

FHIR_JSON_CODEC(Patient::Contact)

template <class V> void fields(V& v, Patient::Communication& t) {
    JSON::backboneElementFields(v, t);
    v.field("language", t.language);
    v.field("preferred", t.preferred);
}

FHIR_JSON_CODEC(Patient::Communication)

void checkRequired(JSON::Decoder& decoder, const Patient::Communication& t) {
    // `preferred` may be absent; the entry then still names a language but makes no statement on
    // preference.
    if (isMissing(t.language))
        decoder.failMissing("language");
}

template <class V> void fields(V& v, Patient::Link& t) {
    JSON::backboneElementFields(v, t);
    v.field("other", t.other);
    v.field("type", t.type);
}

FHIR_JSON_CODEC(Patient::Link)

void checkRequired(JSON::Decoder& decoder, const Patient::Link& t) {
    // A link needs both its target and its `type`, because the type tells how the two records
    // relate, for example that one replaces the other.
    if (isMissing(t.other))
        decoder.failMissing("other");
    if (isMissing(t.type))
        decoder.failMissing("type");
}

template <class V> void fields(V& v, Patient& t) {
    JSON::domainResourceFields(v, t);
    v.field("identifier", t.identifier);
    v.field("active", t.active);
    v.field("name", t.name);
    v.field("telecom", t.telecom);
    v.field("gender", t.gender);
    v.field("birthDate", t.birthDate);
    // The key carries the type: "deceasedBoolean" for a plain yes or no, "deceasedDateTime" when
    // the time of death is given.
    v.choice("deceased", t.deceased);
    v.field("address", t.address);
    v.field("maritalStatus", t.maritalStatus);
    // Either "multipleBirthBoolean" or "multipleBirthInteger"; the integer is the birth order, so
    // 2 means born second, not two children.
    v.choice("multipleBirth", t.multipleBirth);
    v.field("photo", t.photo);
    v.field("contact", t.contact);
    v.field("communication", t.communication);
    v.field("generalPractitioner", t.generalPractitioner);
    v.field("managingOrganization", t.managingOrganization);
    v.field("link", t.link);
}

FHIR_JSON_RESOURCE_CODEC(Patient)

} // namespace FHIR::R4
