#pragma once
// Decodes FHIR JSON into the typed models: `decoder.decode<R4::Bundle>(bytes)`. Strict where FHIR
// is strict (wrong JSON types, a wrong resourceType, missing required elements, invalid dates all
// throw FHIR::Error naming the element path); unknown elements are kept and written back by
// JSONEncoder. One decoder reuses its buffers across calls; use one per thread.

#include "FHIR/Error.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/PaddedJSON.h"
#include "FHIR/Resource.h"
#include "Foundation/Data.h"

#include <memory>
#include <string_view>

namespace FHIR {

namespace JSON {
class Decoder;
}

class JSONDecoder {
public:
    JSONDecoder();
    ~JSONDecoder();
    JSONDecoder(const JSONDecoder&) = delete;
    JSONDecoder& operator=(const JSONDecoder&) = delete;

    // `json` must hold one resource of type R (R4::Patient, STU3::Binary...).
    template <class R> std::shared_ptr<R> decode(std::string_view json) {
        return std::static_pointer_cast<R>(decodeResource(json, R::typeName, R::fhirVersion));
    }

    // The same, reading text that already has the parser's padding in place (no copy of it).
    template <class R> std::shared_ptr<R> decode(const PaddedJSON& json) {
        return std::static_pointer_cast<R>(
            decodeResource(json.text(), R::typeName, R::fhirVersion, json.capacity()));
    }

    // The same, reading a body in place: the parser's padding is appended to it (no copy when its
    // buffer has that much spare capacity, as a body read by the HTTP layer has) and taken off
    // again before returning or throwing, so the body's bytes are as they were.
    template <class R> std::shared_ptr<R> decode(Foundation::Data& body) {
        return std::static_pointer_cast<R>(decodeResource(body, R::typeName, R::fhirVersion));
    }

    // Any resource of `version`; types without a model come back as OpaqueResource.
    std::shared_ptr<Resource> decodeAny(std::string_view json, FHIRVersion version = FHIRVersion::r4);
    std::shared_ptr<Resource> decodeAny(const PaddedJSON& json, FHIRVersion version = FHIRVersion::r4);

private:
    std::shared_ptr<Resource> decodeResource(std::string_view json, std::string_view expectedType,
                                             FHIRVersion version, size_t capacity = 0);
    std::shared_ptr<Resource> decodeResource(Foundation::Data& body, std::string_view expectedType,
                                             FHIRVersion version);
    std::unique_ptr<JSON::Decoder> decoder_;
};

} // namespace FHIR
