#pragma once
// Operation input or output (FHIR Parameters), such as the slot search of `$find`.

#include "FHIR/Array.h"
#include "FHIR/ChoiceValue.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/Primitive.h"
#include "FHIR/Resource.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace FHIR::R4 {

class Parameters final : public Resource {
public:
    static constexpr std::string_view typeName = "Parameters";
    static constexpr FHIRVersion fhirVersion = FHIRVersion::r4;
    std::string_view resourceType() const override { return typeName; }

    // One named value, resource or group of parts.
    struct Parameter : BackboneElement {
        String name;
        ChoiceValue value;
        std::shared_ptr<Resource> resource;
        Array<Parameter> part;
    };

    Array<Parameter> parameter;

    const JSON::FieldTable& fieldTable() const override;
    void encodeMembers(JSON::Writer& writer) const override;
};

} // namespace FHIR::R4
