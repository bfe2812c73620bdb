/*
 * Maps a care team and its participants to JSON members. The participant list starts with the
 * backbone element members and the team's with the domain resource members, matching the base
 * class of each. Neither type has a check for required members here, so readers must cope with a
 * team that lacks even a `status` or participants.
 */
#include "FHIR/R4/CareTeam.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

template <class V> void fields(V& v, CareTeam::Participant& t) {
    JSON::backboneElementFields(v, t);
    v.field("role", t.role);
    v.field("member", t.member);
    v.field("onBehalfOf", t.onBehalfOf);
    v.field("period", t.period);
}

FHIR_JSON_CODEC(CareTeam::Participant)

template <class V> void fields(V& v, CareTeam& t) {
    JSON::domainResourceFields(v, t);
    v.field("identifier", t.identifier);
    v.field("status", t.status);
    v.field("category", t.category);
    v.field("name", t.name);
    v.field("subject", t.subject);
    v.field("encounter", t.encounter);
    v.field("period", t.period);
    v.field("participant", t.participant);
    v.field("reasonCode", t.reasonCode);
    v.field("reasonReference", t.reasonReference);
    v.field("managingOrganization", t.managingOrganization);
    v.field("telecom", t.telecom);
}

FHIR_JSON_RESOURCE_CODEC(CareTeam)

} // namespace FHIR::R4
