#pragma once
// A resource of a type these models do not cover: kept whole as its JSON text, so a Bundle or a
// `contained` list holding one still decodes and re-encodes unchanged.

#include "FHIR/Resource.h"

#include <string>

namespace FHIR {

class OpaqueResource final : public Resource {
public:
    OpaqueResource(std::string resourceType, std::string json);

    std::string_view resourceType() const override { return resourceType_; }
    // The resource's whole JSON object, as received.
    const std::string& json() const { return json_; }

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
    void encodeJSON(JSON::Writer& writer) const override;

private:
    std::string resourceType_;
    std::string json_;
};

} // namespace FHIR
