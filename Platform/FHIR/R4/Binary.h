/*
 * Holds raw content as text members beside its MIME type. It derives from Resource directly, not
 * from DomainResource, so its field list has to start with `resourceFields`.
 */
#pragma once
// Raw content with its MIME type (FHIR R4 Binary: `contentType`, base64 `data`).

#include "FHIR/FHIRVersion.h"
#include "FHIR/Indirect.h"
#include "FHIR/Primitive.h"
#include "FHIR/Reference.h"
#include "FHIR/Resource.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace FHIR::R4 {

class Binary final : public Resource {
public:
    static constexpr std::string_view typeName = "Binary";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    String contentType;
    Indirect<Reference> securityContext;
    // Still base64: four characters stand for three bytes, so the text is about a third longer
    // than the content.
    String data;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
    void checkRequired(JSON::Decoder& decoder) const override;
};

} // namespace FHIR::R4
