#pragma once
// A business identifier of a resource (FHIR Identifier), such as an NPI.

#include "FHIR/CodeableConcept.h"
#include "FHIR/Period.h"
#include "FHIR/Reference.h"

#include <optional>

namespace FHIR {

struct Identifier : Element {
    String use;
    std::optional<CodeableConcept> type;
    String system;
    String value;
    std::optional<Period> period;
    std::optional<Reference> assigner;
};

} // namespace FHIR
