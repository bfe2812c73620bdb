#pragma once
// Content referred to or carried inline, such as a photo (FHIR Attachment).

#include "FHIR/DateTime.h"
#include "FHIR/Primitive.h"

namespace FHIR {

struct Attachment : Element {
    String contentType;
    String language;
    String data; // base64Binary, left encoded
    String url;
    Integer size;
    String hash;
    String title;
    Primitive<DateTime> creation;
};

} // namespace FHIR
