/*
 * Lists Extension's members for JSON and fails a decode whose extension has no url.
 */
#include "FHIR/Extension.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, Extension& t) {
    JSON::elementFields(v, t);
    v.field("url", t.url);
    v.choice("value", t.value);
}

FHIR_JSON_CODEC(Extension)

void checkRequired(JSON::Decoder& decoder, const Extension& extension) {
    // An empty url counts as missing too.
    if (extension.url.empty())
        decoder.failMissing("url");
}

} // namespace FHIR
