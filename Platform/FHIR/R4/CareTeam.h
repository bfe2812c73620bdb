/*
 * Holds a care team as public members, with each participant's role and membership in a nested
 * type. People and organizations appear as references, so showing a name takes either the
 * reference's own text or a lookup.
 */
#pragma once
// The people who care for a patient (FHIR CareTeam).

#include "FHIR/Array.h"
#include "FHIR/CodeableConcept.h"
#include "FHIR/ContactPoint.h"
#include "FHIR/DomainResource.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/Identifier.h"
#include "FHIR/Indirect.h"
#include "FHIR/Period.h"
#include "FHIR/Primitive.h"
#include "FHIR/Reference.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace FHIR::R4 {

class CareTeam final : public DomainResource {
public:
    static constexpr std::string_view typeName = "CareTeam";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    // A member of the team and their role.
    struct Participant : BackboneElement {
        Array<CodeableConcept> role;
        Indirect<Reference> member;
        // Tells on whose behalf the `member` acts; it does not replace `member`, so the two should
        // be read together.
        Indirect<Reference> onBehalfOf;
        // Limits this one participant, whereas the `period` further down covers the team as a
        // whole. A team that is still running can therefore list someone whose own period has
        // ended.
        Indirect<Period> period;
    };

    Array<Identifier> identifier;
    String status;
    Array<CodeableConcept> category;
    String name;
    Indirect<Reference> subject;
    Indirect<Reference> encounter;
    Indirect<Period> period;
    Array<Participant> participant;
    Array<CodeableConcept> reasonCode;
    Array<Reference> reasonReference;
    Array<Reference> managingOrganization;
    Array<ContactPoint> telecom;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
};

} // namespace FHIR::R4
