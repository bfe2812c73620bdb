/*
 * Writes a model's less plain members as JSON: unknown ones from their kept text, and nested
 * resources, which encode themselves into the same writer.
 */
#include "FHIR/JSON/Fields.h"

namespace FHIR::JSON {

void writeUnknown(Writer& writer, const UnknownMembers& unknown) {
    for (const auto& [key, json] : unknown.members()) {
        writer.key(key);
        writer.raw(json);
    }
}

std::string twinKey(std::string_view name) {
    std::string key(1, '_');
    key.append(name);
    return key;
}

void MemberEncoder::field(std::string_view name, const std::shared_ptr<Resource>& resource) {
    if (!resource)
        return;
    writer_.key(name);
    resource->encodeJSON(writer_);
}

void MemberEncoder::field(std::string_view name, const Array<std::shared_ptr<Resource>>& resources) {
    auto mark = writer_.mark();
    writer_.key(name);
    writer_.beginArray();
    for (const auto& resource : resources) {
        // Null items are skipped, not written as null, so later ones move up an index.
        if (resource)
            resource->encodeJSON(writer_);
    }
    // The mark precedes the key, so rolling back drops the name together with its array.
    if (!writer_.endArray())
        writer_.rollback(mark);
}

} // namespace FHIR::JSON
