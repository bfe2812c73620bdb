#pragma once
// Encodes a resource as FHIR JSON: known elements in FHIR order, then the unknown members it was
// decoded with, exactly as received. Nothing empty and no null is written.

#include "FHIR/Resource.h"

#include <string>

namespace FHIR {

class JSONEncoder {
public:
    static std::string encode(const Resource& resource);
};

} // namespace FHIR
