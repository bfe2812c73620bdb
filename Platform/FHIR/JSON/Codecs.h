#pragma once
// Internal: the JSON codec of each data type, found by argument-dependent lookup from the field
// visitors. Each is defined beside its type (Coding.cpp...) from one list of fields.

#include <string_view>

namespace FHIR {
namespace JSON {
class Decoder;
class FieldTable;
class Writer;
} // namespace JSON

struct Address;
struct Attachment;
class ChoiceValue;
struct CodeableConcept;
struct Coding;
struct ContactPoint;
struct Element;
struct Extension;
struct HumanName;
struct Identifier;
struct Meta;
struct Narrative;
struct Period;
struct Quantity;
struct Reference;
class Resource;

#define FHIR_JSON_DECLARE_CODEC(Type)                                                                        \
    const JSON::FieldTable& fieldTableOf(const Type&);                                                       \
    void encodeMembers(JSON::Writer& writer, const Type& source);

FHIR_JSON_DECLARE_CODEC(Address)
FHIR_JSON_DECLARE_CODEC(Attachment)
FHIR_JSON_DECLARE_CODEC(CodeableConcept)
FHIR_JSON_DECLARE_CODEC(Coding)
FHIR_JSON_DECLARE_CODEC(ContactPoint)
FHIR_JSON_DECLARE_CODEC(Element)
FHIR_JSON_DECLARE_CODEC(Extension)
FHIR_JSON_DECLARE_CODEC(HumanName)
FHIR_JSON_DECLARE_CODEC(Identifier)
FHIR_JSON_DECLARE_CODEC(Meta)
FHIR_JSON_DECLARE_CODEC(Narrative)
FHIR_JSON_DECLARE_CODEC(Period)
FHIR_JSON_DECLARE_CODEC(Quantity)
FHIR_JSON_DECLARE_CODEC(Reference)

void checkRequired(JSON::Decoder& decoder, const Extension& extension);

// value[x]: decodes the member `prefix + suffix` (or its `_` twin); false when the suffix names no
// supported type.
bool decodeChoice(JSON::Decoder& decoder, ChoiceValue& value, std::string_view suffix, bool twin);
void encodeChoice(JSON::Writer& writer, std::string_view prefix, const ChoiceValue& value);

} // namespace FHIR
