#pragma once
// Metadata a server keeps about a resource (FHIR Meta): version, last update, profiles, tags.

#include "FHIR/Array.h"
#include "FHIR/Coding.h"
#include "FHIR/DateTime.h"

#include <vector>

namespace FHIR {

struct Meta : Element {
    String versionId;
    Primitive<Instant> lastUpdated;
    String source;
    Array<String> profile;
    Array<Coding> security;
    Array<Coding> tag;
};

} // namespace FHIR
