#pragma once
// A concept given by codings and/or plain text (FHIR CodeableConcept).

#include "FHIR/Array.h"
#include "FHIR/Coding.h"

#include <vector>

namespace FHIR {

struct CodeableConcept : Element {
    Array<Coding> coding;
    String text;
};

} // namespace FHIR
