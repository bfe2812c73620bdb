#pragma once
// Metadata a server keeps about a resource (FHIR Meta): version, last update, profiles, tags.

#include "FHIR/Coding.h"
#include "FHIR/DateTime.h"

#include <vector>

namespace FHIR {

struct Meta : Element {
    String versionId;
    Primitive<Instant> lastUpdated;
    String source;
    std::vector<String> profile;
    std::vector<Coding> security;
    std::vector<Coding> tag;
};

} // namespace FHIR
