/*
 * Ties the suffix of a choice element's member name to a type and to the variant alternative that
 * stores it, then decodes or encodes that alternative. Decoding looks the suffix up in the table,
 * switches the value if its type differs and visits the storage; encoding goes the other way, from
 * type to suffix to member name. Both rely on the table's indexes matching the order of
 * ChoiceValue::Storage, so a change to one needs the same change in the other.
 */
#include "FHIR/ChoiceValue.h"

#include <array>

namespace FHIR {

namespace {
struct TypeInfo {
    ChoiceValue::Type type;
    std::string_view suffix;
    size_t storageIndex;
};

// storageIndex is the position of the value's kind in ChoiceValue::Storage. Searched linearly, so
// the kinds servers send most (extensions' strings, codes and concepts) come first.
using T = ChoiceValue::Type;
// Several types may share one index: code and uri are both stored as String at 1, and duration
// uses the Quantity slot at 16. Each enum value needs a row, because reset uses the lookup result
// without a null check.
const std::array<TypeInfo, 31> table = {{
    {T::string, "String", 1},
    {T::codeableConcept, "CodeableConcept", 10},
    {T::code, "Code", 1},
    {T::boolean, "Boolean", 2},
    {T::integer, "Integer", 3},
    {T::url, "Url", 1},
    {T::uri, "Uri", 1},
    {T::dateTime, "DateTime", 6},
    {T::reference, "Reference", 17},
    {T::coding, "Coding", 11},
    {T::decimal, "Decimal", 4},
    {T::date, "Date", 5},
    {T::period, "Period", 15},
    {T::quantity, "Quantity", 16},
    {T::identifier, "Identifier", 14},
    {T::base64Binary, "Base64Binary", 1},
    {T::canonical, "Canonical", 1},
    {T::id, "Id", 1},
    {T::instant, "Instant", 6},
    {T::markdown, "Markdown", 1},
    {T::oid, "Oid", 1},
    {T::positiveInt, "PositiveInt", 3},
    {T::time, "Time", 7},
    {T::unsignedInt, "UnsignedInt", 3},
    {T::uuid, "Uuid", 1},
    {T::address, "Address", 8},
    {T::attachment, "Attachment", 9},
    {T::contactPoint, "ContactPoint", 12},
    {T::duration, "Duration", 16},
    {T::humanName, "HumanName", 13},
    {T::none, "", 0},
}};

const TypeInfo* infoFor(ChoiceValue::Type type) {
    for (const auto& info : table) {
        if (info.type == type)
            return &info;
    }
    return nullptr;
}

// Turns a runtime index into the compile-time one that emplace needs, by trying I = 0, 1, 2 and so
// on until it matches. An index past the last alternative leaves the storage unchanged.
template <size_t I = 0> void emplaceIndex(ChoiceValue::Storage& storage, size_t index) {
    if constexpr (I < std::variant_size_v<ChoiceValue::Storage>) {
        if (index == I) {
            auto& slot = storage.emplace<I>();
            // A fresh box is empty, so its value is created here too; alternatives without an
            // emplace of their own are ready as they are.
            if constexpr (requires { slot.emplace(); })
                slot.emplace();
            return;
        }
        emplaceIndex<I + 1>(storage, index);
    }
}
} // namespace

std::string_view ChoiceValue::suffix(Type type) {
    const auto* info = infoFor(type);
    return info ? info->suffix : std::string_view();
}

// The empty suffix is refused, so a bare "value" never matches the row for none.
std::optional<ChoiceValue::Type> ChoiceValue::typeForSuffix(std::string_view suffix) {
    for (const auto& info : table) {
        // Sizes and first letters tell most suffixes apart without a comparison call.
        if (info.suffix.size() == suffix.size() && !suffix.empty() && info.suffix[0] == suffix[0] &&
            info.suffix == suffix)
            return info.type;
    }
    return std::nullopt;
}

// Compares storage kinds, not types. A Quantity given as duration passes (16 and 16), while a
// String given as integer fails (1 against 3) and the constructor falls back to none.
bool ChoiceValue::holdsStorageOf(Type type) const {
    const auto* info = infoFor(type);
    return info && info->storageIndex == storage_.index();
}

ChoiceValue::Storage& ChoiceValue::reset(Type type) {
    type_ = type;
    emplaceIndex(storage_, infoFor(type)->storageIndex);
    return storage_;
}

} // namespace FHIR

#include "FHIR/JSON/Fields.h"

namespace FHIR {

namespace {
template <class T> struct IsIndirect : std::false_type {};
template <class T> struct IsIndirect<Indirect<T>> : std::true_type {};

// Fills one alternative and returns whether it took the member. A box is opened and its content
// handled by a second call; a primitive has a value and an element part, and twin picks which is
// read; other types are read as whole objects.
template <class T> bool decodeAlternative(JSON::Decoder& decoder, T& value, bool twin) {
    if constexpr (std::is_same_v<T, std::monostate>) {
        return false;
    } else if constexpr (IsIndirect<T>::value) {
        // sizeof does not evaluate its operand, so the box may still be empty here.
        decoder.charge(sizeof(*value));
        return decodeAlternative(decoder, value.emplace(), twin);
    } else if constexpr (requires {
                             value.value;
                             value.element;
                         }) {
        if (twin) {
            JSON::decodeObject(decoder, value.element.emplace());
        } else {
            decoder.read(value.value);
        }
        return true;
    } else {
        // Only primitives have an underscore twin in FHIR JSON, so one sent for an object type is
        // not taken.
        if (twin)
            return false;
        JSON::decodeObject(decoder, value);
        return true;
    }
}

// Mirrors decodeAlternative: an empty box writes nothing, a full one is unwrapped, and primitives
// go through the member encoder while other types are written as objects.
template <class T> void encodeAlternative(JSON::Writer& writer, const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, std::monostate>) {
        return;
    } else if constexpr (IsIndirect<T>::value) {
        if (value)
            encodeAlternative(writer, key, *value);
    } else if constexpr (requires {
                             value.value;
                             value.element;
                         }) {
        JSON::MemberEncoder(writer).field(key, value);
    } else {
        JSON::encodeObjectMember(writer, key, value);
    }
}
} // namespace

// Returns false for an unlisted suffix before touching the value, so the caller can tell that the
// member was not taken.
bool decodeChoice(JSON::Decoder& decoder, ChoiceValue& value, std::string_view suffix, bool twin) {
    auto type = ChoiceValue::typeForSuffix(suffix);
    if (!type)
        return false;
    // The value and its `_value` twin arrive as two members; the second must not wipe the first.
    if (value.type() != *type)
        value.reset(*type);
    return std::visit([&](auto& alternative) { return decodeAlternative(decoder, alternative, twin); },
                      value.storage());
}

void encodeChoice(JSON::Writer& writer, std::string_view prefix, const ChoiceValue& value) {
    if (!value.hasValue())
        return;
    // The name is rebuilt from the type, not the storage: prefix "value" with type code gives
    // "valueCode", although the text is stored just as for "valueString".
    std::string key = std::string(prefix) + std::string(ChoiceValue::suffix(value.type()));
    std::visit([&](const auto& alternative) { encodeAlternative(writer, key, alternative); },
               value.storage());
}

} // namespace FHIR
