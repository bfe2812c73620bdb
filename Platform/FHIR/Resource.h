#pragma once
// The base of every FHIR resource: its logical id, server metadata and the members this model does
// not know. Resources are held by shared_ptr and told apart by `resourceType()` (or dynamic cast).

#include "FHIR/Indirect.h"
#include "FHIR/Meta.h"
#include "FHIR/Primitive.h"
#include "FHIR/UnknownMembers.h"

#include <optional>
#include <string_view>

namespace FHIR {

namespace JSON {
class Decoder;
class FieldTable;
class Writer;
} // namespace JSON

class Resource {
public:
    virtual ~Resource();

    // The JSON `resourceType` ("Patient").
    virtual std::string_view resourceType() const = 0;

    String id;
    Indirect<Meta> meta;
    String implicitRules;
    String language;
    UnknownMembers unknown;

    // JSON coding of the concrete type; used by JSONDecoder and JSONEncoder.
    // The table that finds the field a JSON member decodes into.
    virtual const JSON::FieldTable& fieldTable() const = 0;
    virtual void encodeMembers(JSON::Writer& writer) const = 0;
    // Fails through `decoder` when a required element is missing.
    virtual void checkRequired(JSON::Decoder& decoder) const;
    // Writes the whole resource, `resourceType` first.
    virtual void encodeJSON(JSON::Writer& writer) const;

protected:
    Resource() = default;
    Resource(const Resource&) = default;
    Resource& operator=(const Resource&) = default;
};

} // namespace FHIR
