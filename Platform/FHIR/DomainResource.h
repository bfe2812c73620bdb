#pragma once
// A resource with narrative, contained resources and extensions: every resource the app reads except
// Bundle, Binary and Parameters.

#include "FHIR/Array.h"
#include "FHIR/Extension.h"
#include "FHIR/Indirect.h"
#include "FHIR/Narrative.h"
#include "FHIR/Resource.h"

#include <memory>
#include <optional>
#include <vector>

namespace FHIR {

class DomainResource : public Resource {
public:
    Indirect<Narrative> text;
    // Resources of any type carried inside this one (an Appointment's Slots).
    Array<std::shared_ptr<Resource>> contained;
    Array<Extension> extension;
    Array<Extension> modifierExtension;

    // The contained resources of type R, in order.
    template <class R> std::vector<std::shared_ptr<R>> containedResources() const {
        std::vector<std::shared_ptr<R>> result;
        for (const auto& resource : contained) {
            if (auto typed = std::dynamic_pointer_cast<R>(resource))
                result.push_back(std::move(typed));
        }
        return result;
    }

protected:
    DomainResource() = default;
};

} // namespace FHIR
