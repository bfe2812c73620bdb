/*
 * Lets the resource write itself into a fresh Writer, then takes the text.
 */
#include "FHIR/JSONEncoder.h"

#include "FHIR/JSON/Writer.h"

namespace FHIR {

std::string JSONEncoder::encode(const Resource& resource) {
    JSON::Writer writer;
    resource.encodeJSON(writer);
    return writer.take();
}

} // namespace FHIR
