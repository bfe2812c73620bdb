/*
 * Lists the JSON members of raw content and requires its MIME type. `data` is passed on as base64
 * text; nothing here decodes it.
 */
#include "FHIR/R4/Binary.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::R4 {

using JSON::isMissing;

template <class V> void fields(V& v, Binary& t) {
    JSON::resourceFields(v, t);
    v.field("contentType", t.contentType);
    v.field("securityContext", t.securityContext);
    v.field("data", t.data);
}

FHIR_JSON_RESOURCE_CODEC(Binary)

void Binary::checkRequired(JSON::Decoder& decoder) const {
    if (isMissing(contentType))
        decoder.failMissing("contentType");
}

} // namespace FHIR::R4
