/*
 * Maps named operation values to JSON members. A parameter can hold a value, a resource or further
 * parameters, and must have a `name`.
 */
#include "FHIR/R4/Parameters.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

using JSON::isMissing;

template <class V> void fields(V& v, Parameters::Parameter& t) {
    JSON::backboneElementFields(v, t);
    v.field("name", t.name);
    // `choice`, not `field`: FHIR adds the type to the key, so a string is found under
    // "valueString" and not under "value".
    v.choice("value", t.value);
    v.field("resource", t.resource);
    // The parts are Parameters again, so this one list describes a tree of any depth.
    v.field("part", t.part);
}

FHIR_JSON_CODEC(Parameters::Parameter)

void checkRequired(JSON::Decoder& decoder, const Parameters::Parameter& t) {
    if (isMissing(t.name))
        decoder.failMissing("name");
}

template <class V> void fields(V& v, Parameters& t) {
    JSON::resourceFields(v, t);
    v.field("parameter", t.parameter);
}

FHIR_JSON_RESOURCE_CODEC(Parameters)

} // namespace FHIR::R4
