/*
 * Describes the JSON form of an STU3 Binary and reports a missing contentType or content to the
 * decoder.
 */
#include "FHIR/STU3/Binary.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR::STU3 {

using JSON::isMissing;

template <class V> void fields(V& v, Binary& t) {
    // Binary derives from Resource directly, so it lists the plain resource members and not the
    // domain resource ones.
    JSON::resourceFields(v, t);
    v.field("contentType", t.contentType);
    v.field("securityContext", t.securityContext);
    v.field("content", t.content);
}

FHIR_JSON_RESOURCE_CODEC(Binary)

void Binary::checkRequired(JSON::Decoder& decoder) const {
    if (isMissing(contentType))
        decoder.failMissing("contentType");
    if (isMissing(content))
        decoder.failMissing("content");
}

} // namespace FHIR::STU3
