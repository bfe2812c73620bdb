#include "FHIR/OpaqueResource.h"

#include "FHIR/JSON/FieldTable.h"
#include "FHIR/JSON/Writer.h"

namespace FHIR {

OpaqueResource::OpaqueResource(std::string resourceType, std::string json)
    : resourceType_(std::move(resourceType)), json_(std::move(json)) {}

// The decoder keeps an opaque resource's text without visiting its members: no member is a field.
const JSON::FieldTable& OpaqueResource::fieldTable() const {
    static const JSON::FieldTable none = JSON::FieldTable::empty();
    return none;
}
void OpaqueResource::encodeMembers(JSON::Writer&) const {}

void OpaqueResource::encodeJSON(JSON::Writer& writer) const {
    writer.raw(json_);
}

} // namespace FHIR
