/*
 * Holds the person who gives care, with qualifications as a nested type. Where they work and in
 * which specialty is not kept here but in PractitionerRole, which refers back to the practitioner.
 */
#pragma once
// A person who provides care (FHIR Practitioner).

#include "FHIR/Address.h"
#include "FHIR/Array.h"
#include "FHIR/Attachment.h"
#include "FHIR/CodeableConcept.h"
#include "FHIR/ContactPoint.h"
#include "FHIR/Date.h"
#include "FHIR/DomainResource.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/HumanName.h"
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

class Practitioner final : public DomainResource {
public:
    static constexpr std::string_view typeName = "Practitioner";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    // A certification or licence, such as a medical degree.
    struct Qualification : BackboneElement {
        // Identifies the qualification itself, such as a licence number; identifiers of the person
        // are in the outer `identifier`.
        Array<Identifier> identifier;
        Indirect<CodeableConcept> code;
        // May be empty or lack an `end`, which in FHIR leaves the end open, so a missing end must
        // not be taken as expired.
        Indirect<Period> period;
        Indirect<Reference> issuer;
    };

    Array<Identifier> identifier;
    Boolean active;
    Array<HumanName> name;
    Array<ContactPoint> telecom;
    Array<Address> address;
    String gender;
    Primitive<Date> birthDate;
    Array<Attachment> photo;
    Array<Qualification> qualification;
    Array<CodeableConcept> communication;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
};

} // namespace FHIR::R4
