#include "FHIR/JSONDecoder.h"

#include "FHIR/JSON/Decoder.h"

namespace FHIR {

JSONDecoder::JSONDecoder() : decoder_(std::make_unique<JSON::Decoder>(FHIRVersion::r4)) {}
JSONDecoder::~JSONDecoder() = default;

std::shared_ptr<Resource> JSONDecoder::decodeAny(std::string_view json, FHIRVersion version) {
    return decodeResource(json, {}, version);
}

std::shared_ptr<Resource> JSONDecoder::decodeAny(const PaddedJSON& json, FHIRVersion version) {
    return decodeResource(json.text(), {}, version, json.capacity());
}

std::shared_ptr<Resource> JSONDecoder::decodeResource(std::string_view json, std::string_view expectedType,
                                                      FHIRVersion version, size_t capacity) {
    decoder_->setVersion(version);
    return decoder_->decodeDocument(json, expectedType, capacity);
}

} // namespace FHIR
