/*
 * Writes a resource as one JSON object: its type name, then the concrete type's members, then the
 * unknown ones that were kept.
 */
#include "FHIR/Resource.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

Resource::~Resource() = default;

void Resource::checkRequired(JSON::Decoder&) const {}

void Resource::encodeJSON(JSON::Writer& writer) const {
    writer.beginObject();
    writer.key("resourceType");
    writer.string(resourceType());
    encodeMembers(writer);
    JSON::writeUnknown(writer, unknown);
    writer.endObject();
}

} // namespace FHIR
