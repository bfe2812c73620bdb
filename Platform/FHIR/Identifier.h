#pragma once
// A business identifier of a resource (FHIR Identifier), such as an NPI.

#include "FHIR/CodeableConcept.h"
#include "FHIR/Indirect.h"
#include "FHIR/Period.h"
#include "FHIR/Reference.h"

#include <optional>

namespace FHIR {

struct Identifier : Element {
    String use;
    Indirect<CodeableConcept> type;
    String system;
    String value;
    Indirect<Period> period;
    Indirect<Reference> assigner;
};

} // namespace FHIR
