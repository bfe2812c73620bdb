#pragma once
// Errors and warnings of an operation (FHIR OperationOutcome), as servers send in error bodies.

#include "FHIR/Array.h"
#include "FHIR/CodeableConcept.h"
#include "FHIR/DomainResource.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/Indirect.h"
#include "FHIR/Primitive.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace FHIR::R4 {

class OperationOutcome final : public DomainResource {
public:
    static constexpr std::string_view typeName = "OperationOutcome";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    // One error, warning or note.
    struct Issue : BackboneElement {
        String severity;
        String code;
        Indirect<CodeableConcept> details;
        String diagnostics;
        Array<String> location;
        Array<String> expression;
    };

    Array<Issue> issue;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
};

} // namespace FHIR::R4
