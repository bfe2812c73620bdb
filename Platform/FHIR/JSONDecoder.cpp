/*
 * Sends every entry point through one reused JSON::Decoder, setting the release before each
 * document because the previous call may have used another. decodeAny passes an empty expected
 * type; padded inputs also pass their full buffer length as capacity.
 */
#include "FHIR/JSONDecoder.h"

#include "FHIR/JSON/Decoder.h"
#include "FHIR/JSON/Padding.h"

#include <cstdint>
#include <vector>

namespace FHIR {

JSONDecoder::JSONDecoder() : decoder_(std::make_unique<JSON::Decoder>(FHIRVersion::r4)) {}
// Defined where JSON::Decoder is complete, as unique_ptr needs to delete it.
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

std::shared_ptr<Resource> JSONDecoder::decodeResource(Foundation::Data& body, std::string_view expectedType,
                                                      FHIRVersion version) {
    static_assert(Foundation::Data::trailingRoom >= JSON::padding, "a body is padded without a copy");
    auto& bytes = body.bytes();
    const size_t size = bytes.size();
    bytes.resize(size + JSON::padding, 0);
    // The destructor removes the padding on a normal return and on a throw alike.
    struct Unpad {
        std::vector<std::uint8_t>& bytes;
        size_t size;
        ~Unpad() { bytes.resize(size); }
    } unpad{bytes, size};
    // The pointer is taken after the resize, which may move the buffer. The view excludes the
    // padding, while bytes.size() now includes it.
    return decodeResource(std::string_view(reinterpret_cast<const char*>(bytes.data()), size), expectedType,
                          version, bytes.size());
}

} // namespace FHIR
