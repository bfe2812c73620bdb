/*
 * Holds one STU3 Binary as a MIME type, an optional security reference and the content, with
 * overrides for its name, JSON coding and required elements.
 */
#pragma once
// Raw content with its MIME type (FHIR STU3 Binary: `contentType`, base64 `content`).

#include "FHIR/FHIRVersion.h"
#include "FHIR/Indirect.h"
#include "FHIR/Primitive.h"
#include "FHIR/Reference.h"
#include "FHIR/Resource.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace FHIR::STU3 {

class Binary final : public Resource {
public:
    static constexpr std::string_view typeName = "Binary";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::stu3;
    std::string_view resourceType() const override { return typeName; }

    String contentType;
    Indirect<Reference> securityContext;
    // A String, so readers decode the base64 themselves; 3 raw bytes take 4 characters. R4 names
    // this element `data`.
    String content;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
    void checkRequired(JSON::Decoder& decoder) const override;
};

} // namespace FHIR::STU3
