/*
 * Pairs each Attachment member with its JSON name for the codec macro; a member added to the
 * struct needs its own line here.
 */
#include "FHIR/Attachment.h"

#include "FHIR/JSON/Fields.h"

namespace FHIR {

template <class V> void fields(V& v, Attachment& t) {
    JSON::elementFields(v, t);
    v.field("contentType", t.contentType);
    v.field("language", t.language);
    v.field("data", t.data);
    v.field("url", t.url);
    v.field("size", t.size);
    v.field("hash", t.hash);
    v.field("title", t.title);
    v.field("creation", t.creation);
}

FHIR_JSON_CODEC(Attachment)

} // namespace FHIR
