/*
 * Holds a patient's record as public members, with contacts, languages and record links as nested
 * types. The `name`, `telecom`, `address` and `period` of a contact belong to that contact, not to
 * the patient, although the patient has members with some of the same names.
 */
#pragma once
// A person receiving care (FHIR Patient).

#include "FHIR/Address.h"
#include "FHIR/Array.h"
#include "FHIR/Attachment.h"
#include "FHIR/ChoiceValue.h"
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

class Patient final : public DomainResource {
public:
    static constexpr std::string_view typeName = "Patient";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    // A contact party of the patient (guardian, partner, friend).
    struct Contact : BackboneElement {
        Array<CodeableConcept> relationship;
        // A single name, unlike the patient's own `name`, which is a list.
        Indirect<HumanName> name;
        Array<ContactPoint> telecom;
        Indirect<Address> address;
        String gender;
        Indirect<Reference> organization;
        Indirect<Period> period;
    };
    // A language the patient speaks.
    struct Communication : BackboneElement {
        Indirect<CodeableConcept> language;
        Boolean preferred;
    };
    // Another patient resource about the same person.
    struct Link : BackboneElement {
        Indirect<Reference> other;
        String type;
    };

    Array<Identifier> identifier;
    // An absent value is not false; code that hides inactive records has to decide what absence
    // means, for instance with `valueOr(true)`.
    Boolean active;
    Array<HumanName> name;
    Array<ContactPoint> telecom;
    String gender;
    // A FHIR date may stop at the year or month, such as "1970-03", so an age worked out from it
    // may be approximate.
    Primitive<Date> birthDate;
    // Holding a date here also means the patient has died, so testing for a boolean true alone
    // would miss those patients.
    ChoiceValue deceased;
    Array<Address> address;
    Indirect<CodeableConcept> maritalStatus;
    ChoiceValue multipleBirth;
    Array<Attachment> photo;
    Array<Contact> contact;
    Array<Communication> communication;
    Array<Reference> generalPractitioner;
    Indirect<Reference> managingOrganization;
    // Records linked here stay separate resources; following a link takes a lookup of `other`.
    Array<Link> link;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
};

} // namespace FHIR::R4
