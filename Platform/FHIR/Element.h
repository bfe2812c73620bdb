#pragma once
// What every FHIR element may carry besides its value: an `id` and `extension`s. It is the base of
// the complex data types, and the `_name` twin of a primitive (its id and extensions) is one too.

#include "FHIR/Array.h"
#include "FHIR/Indirect.h"
#include "FHIR/Text.h"
#include "FHIR/UnknownMembers.h"

#include <optional>
#include <string>
#include <vector>

namespace FHIR {

struct Extension;

struct Element {
    // Rare on elements, so held apart: absent, it costs a pointer.
    Indirect<Text> id;
    Array<Extension> extension;
    // Members this model does not know, written back on encoding.
    UnknownMembers unknown;

    Element();
    Element(const Element&);
    Element(Element&&) noexcept;
    Element& operator=(const Element&);
    Element& operator=(Element&&) noexcept;
    ~Element();

    // True when the element holds nothing of its own (an id, an extension or an unknown member).
    bool hasNoElementContent() const { return !id && extension.empty() && unknown.empty(); }
};

// An element of a resource's own nested structure (Bundle.entry, Appointment.participant...), which
// may also carry modifier extensions.
struct BackboneElement : Element {
    Array<Extension> modifierExtension;
};

} // namespace FHIR
