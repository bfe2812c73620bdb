#pragma once
// A person receiving care (FHIR Patient).

#include "FHIR/Address.h"
#include "FHIR/Attachment.h"
#include "FHIR/ChoiceValue.h"
#include "FHIR/CodeableConcept.h"
#include "FHIR/ContactPoint.h"
#include "FHIR/Date.h"
#include "FHIR/DomainResource.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/HumanName.h"
#include "FHIR/Identifier.h"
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
        std::vector<CodeableConcept> relationship;
        std::optional<HumanName> name;
        std::vector<ContactPoint> telecom;
        std::optional<Address> address;
        String gender;
        std::optional<Reference> organization;
        std::optional<Period> period;
    };
    // A language the patient speaks.
    struct Communication : BackboneElement {
        std::optional<CodeableConcept> language;
        Boolean preferred;
    };
    // Another patient resource about the same person.
    struct Link : BackboneElement {
        std::optional<Reference> other;
        String type;
    };

    std::vector<Identifier> identifier;
    Boolean active;
    std::vector<HumanName> name;
    std::vector<ContactPoint> telecom;
    String gender;
    Primitive<Date> birthDate;
    ChoiceValue deceased;
    std::vector<Address> address;
    std::optional<CodeableConcept> maritalStatus;
    ChoiceValue multipleBirth;
    std::vector<Attachment> photo;
    std::vector<Contact> contact;
    std::vector<Communication> communication;
    std::vector<Reference> generalPractitioner;
    std::optional<Reference> managingOrganization;
    std::vector<Link> link;

    bool decodeMember(JSON::Decoder& decoder, std::string_view key) override;
    void encodeMembers(JSON::Writer& writer) const override;
};

} // namespace FHIR::R4
