#include "FHIR/OpaqueResource.h"

#include "FHIR/JSON/Writer.h"

namespace FHIR {

OpaqueResource::OpaqueResource(std::string resourceType, std::string json)
    : resourceType_(std::move(resourceType)), json_(std::move(json)) {}

// Never called: the decoder keeps an opaque resource's text without visiting its members.
bool OpaqueResource::decodeMember(JSON::Decoder&, std::string_view) {
    return false;
}
void OpaqueResource::encodeMembers(JSON::Writer&) const {}

void OpaqueResource::encodeJSON(JSON::Writer& writer) const {
    writer.raw(json_);
}

} // namespace FHIR
