#pragma once
// Internal: each model lists its members once, in FHIR order, as
//     template <class V> void fields(V& v, Coding& c) { elementFields(v, c); v.field("system", c.system); ...
//     }
// (taking the model by non-const reference for both visitors; the encoder only reads it)
// and the visitors below turn that list into decoding (a table that finds a JSON member's field) and
// encoding (write every field that has content, so nothing empty or null is written).

#include "FHIR/ChoiceValue.h"
#include "FHIR/DomainResource.h"
#include "FHIR/Element.h"
#include "FHIR/Extension.h"
#include "FHIR/JSON/Codecs.h"
#include "FHIR/JSON/Decoder.h"
#include "FHIR/JSON/FieldTable.h"
#include "FHIR/JSON/ScratchItems.h"
#include "FHIR/JSON/Writer.h"
#include "FHIR/Primitive.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace FHIR::JSON {

// Types without required elements need no check.
template <class T> void checkRequired(Decoder&, const T&) {}

template <class T> void decodeObject(Decoder& decoder, T& out) {
    decoder.readObject(fieldTableOf(out), &out, out.unknown);
    checkRequired(decoder, out);
}

void writeUnknown(Writer& writer, const UnknownMembers& unknown);
// "_name", the member holding a primitive's id and extensions.
std::string twinKey(std::string_view name);

// Writes `value` as an object; returns false (and writes nothing) when it has no content.
template <class T> bool encodeObject(Writer& writer, const T& value) {
    auto mark = writer.mark();
    writer.beginObject();
    encodeMembers(writer, value);
    writeUnknown(writer, value.unknown);
    if (writer.endObject())
        return true;
    writer.rollback(mark);
    return false;
}

template <class T> void encodeObjectMember(Writer& writer, std::string_view key, const T& value) {
    auto mark = writer.mark();
    writer.key(key);
    if (!encodeObject(writer, value))
        writer.rollback(mark);
}

inline void writeValue(Writer& w, const Text& v) {
    w.string(v);
}
inline void writeValue(Writer& w, bool v) {
    w.boolean(v);
}
inline void writeValue(Writer& w, std::int32_t v) {
    w.integer(v);
}
inline void writeValue(Writer& w, const Decimal& v) {
    w.raw(v.description());
}
inline void writeValue(Writer& w, const Date& v) {
    w.string(v.text());
}
inline void writeValue(Writer& w, const DateTime& v) {
    w.string(v.text());
}
inline void writeValue(Writer& w, const Time& v) {
    w.string(v.text());
}

template <class T> bool hasElementContent(const Primitive<T>& p) {
    return p.element && !p.element->hasNoElementContent();
}

// Decodes the current value into one field of a model. Each returns false, reading nothing, when
// the member is not the field's: the `_name` twin of a field that holds no primitive.
struct FieldDecoder {
    template <class T> static bool decode(Decoder& decoder, Primitive<T>& p, bool twin) {
        if (twin) {
            decodeObject(decoder, p.element.emplace());
        } else {
            decoder.read(p.value);
        }
        return true;
    }

    // Primitive arrays line up with their `_name` twin by index; null marks a gap in either.
    template <class T> static bool decode(Decoder& decoder, Array<Primitive<T>>& items, bool twin) {
        // The first of the pair is gathered apart; the second fills in the items it made.
        if (!items.empty()) {
            readPrimitives<T>(decoder, items, twin);
            return true;
        }
        ScratchItems<Primitive<T>> scratch;
        readPrimitives<T>(decoder, scratch.items(), twin);
        scratch.moveInto(items);
        return true;
    }

    static bool decode(Decoder& decoder, Indirect<Text>& text, bool twin) {
        if (twin)
            return false;
        std::optional<Text> value;
        decoder.read(value);
        text = std::move(*value);
        return true;
    }

    static bool decode(Decoder& decoder, Text& text, bool twin) {
        if (twin)
            return false;
        std::optional<Text> value;
        decoder.read(value);
        text = std::move(*value); // read always sets a value or throws
        return true;
    }

    template <class T> static bool decode(Decoder& decoder, std::optional<T>& value, bool twin) {
        if (twin)
            return false;
        decodeObject(decoder, value.emplace());
        return true;
    }

    template <class T> static bool decode(Decoder& decoder, Indirect<T>& value, bool twin) {
        if (twin)
            return false;
        decoder.charge(sizeof(T));
        decodeObject(decoder, value.emplace());
        return true;
    }

    template <class T> static bool decode(Decoder& decoder, Array<T>& items, bool twin) {
        if (twin)
            return false;
        ScratchItems<T> scratch;
        decoder.readArray([&](size_t) {
            if (!decoder.skipNull())
                decodeObject(decoder, gather(decoder, scratch));
        });
        scratch.moveInto(items);
        return true;
    }

    static bool decode(Decoder& decoder, std::shared_ptr<Resource>& resource, bool twin) {
        if (twin)
            return false;
        resource = decoder.readResource();
        return true;
    }

    static bool decode(Decoder& decoder, Array<std::shared_ptr<Resource>>& resources, bool twin) {
        if (twin)
            return false;
        ScratchItems<std::shared_ptr<Resource>> scratch;
        decoder.readArray([&](size_t) {
            if (!decoder.skipNull())
                gather(decoder, scratch) = decoder.readResource();
        });
        scratch.moveInto(resources);
        return true;
    }

private:
    // A new item of `scratch`, charged once for its place in the document and, when the scratch
    // buffer grows, for the larger buffer (which the array's items take until they are moved out).
    template <class T> static T& gather(Decoder& decoder, ScratchItems<T>& scratch) {
        auto& items = scratch.items();
        const size_t capacity = items.capacity();
        T& item = items.emplace_back();
        decoder.charge(sizeof(T) + (items.capacity() != capacity ? items.capacity() * sizeof(T) : 0));
        return item;
    }

    template <class T, class Items> static void readPrimitives(Decoder& decoder, Items& items, bool twin) {
        if (twin) {
            decoder.readArray([&](size_t index) {
                auto& item = at(decoder, items, index);
                if (!decoder.skipNull())
                    decodeObject(decoder, item.element.emplace());
            });
        } else {
            decoder.readArray([&](size_t index) {
                auto& item = at(decoder, items, index);
                if (!decoder.skipNull())
                    decoder.read(item.value);
            });
        }
    }

    template <class Items> static auto& at(Decoder& decoder, Items& items, size_t index) {
        if (items.size() == index) { // the first of the pair, adding an item at a time
            decoder.charge(sizeof(typename Items::value_type));
            return items.emplace_back();
        }
        if (items.size() < index) {
            decoder.charge((index + 1 - items.size()) * sizeof(typename Items::value_type));
            items.resize(index + 1);
        }
        return items[index];
    }
};

// Visits a model's `fields` list once to fill its FieldTable.
class FieldTableBuilder {
public:
    FieldTableBuilder(FieldTable& table, const void* object)
        : table_(table), object_(static_cast<const char*>(object)) {}

    template <class F> void field(std::string_view name, F& member) {
        table_.addField(
            name, offsetOf(member),
            [](Decoder& d, void* target, std::string_view, bool twin) {
                return FieldDecoder::decode(d, *static_cast<F*>(target), twin);
            },
            std::is_same_v<F, String>);
    }

    void choice(std::string_view prefix, ChoiceValue& value) {
        table_.addChoice(prefix, offsetOf(value),
                         [](Decoder& d, void* target, std::string_view suffix, bool twin) {
                             return decodeChoice(d, *static_cast<ChoiceValue*>(target), suffix, twin);
                         });
    }

private:
    template <class F> std::ptrdiff_t offsetOf(const F& member) const {
        return reinterpret_cast<const char*>(&member) - object_;
    }

    FieldTable& table_;
    const char* object_;
};

// The table of `T`, from a sample made once: a field lies at the same place in every `T`. The
// offsets are measured from the address that the decoder hands the table, that of the `Origin`
// inside the `T` (a resource is decoded through its Resource base), so they hold whatever the
// layout of `T`'s bases; a field lies inside its `T`, so an offset fits the table's 32 bits.
template <class T, class Origin = T, class ListFields> FieldTable makeFieldTable(ListFields listFields) {
    static_assert(std::is_base_of_v<Origin, T>, "a model is decoded through itself or a base");
    static_assert(sizeof(T) <= UINT32_MAX, "field offsets are kept in 32 bits");
    FieldTable table;
    T sample;
    FieldTableBuilder builder(table, static_cast<const Origin*>(&sample));
    listFields(builder, sample);
    table.finish();
    return table;
}

class MemberEncoder {
public:
    explicit MemberEncoder(Writer& writer) : writer_(writer) {}

    template <class T> void field(std::string_view name, const Primitive<T>& p) {
        if (p.value) {
            writer_.key(name);
            writeValue(writer_, *p.value);
        }
        if (hasElementContent(p))
            encodeObjectMember(writer_, twinKey(name), *p.element);
    }

    template <class T> void field(std::string_view name, const Array<Primitive<T>>& items) {
        bool anyValue = false, anyElement = false;
        for (const auto& item : items) {
            anyValue = anyValue || item.value.has_value();
            anyElement = anyElement || hasElementContent(item);
        }
        if (anyValue) {
            writer_.key(name);
            writer_.beginArray();
            for (const auto& item : items) {
                if (item.value) {
                    writeValue(writer_, *item.value);
                } else {
                    writer_.null();
                }
            }
            writer_.endArray();
        }
        if (anyElement) {
            writer_.key(twinKey(name));
            writer_.beginArray();
            for (const auto& item : items) {
                if (!hasElementContent(item) || !encodeObject(writer_, *item.element))
                    writer_.null();
            }
            writer_.endArray();
        }
    }

    void field(std::string_view name, const Indirect<Text>& text) {
        if (!text)
            return;
        writer_.key(name);
        writer_.string(*text);
    }

    void field(std::string_view name, const Text& text) {
        if (text.empty())
            return;
        writer_.key(name);
        writer_.string(text);
    }

    template <class T> void field(std::string_view name, const std::optional<T>& value) {
        if (value)
            encodeObjectMember(writer_, name, *value);
    }

    template <class T> void field(std::string_view name, const Indirect<T>& value) {
        if (value)
            encodeObjectMember(writer_, name, *value);
    }

    template <class T> void field(std::string_view name, const Array<T>& items) {
        if (items.empty())
            return;
        auto mark = writer_.mark();
        writer_.key(name);
        writer_.beginArray();
        for (const auto& item : items)
            encodeObject(writer_, item);
        if (!writer_.endArray())
            writer_.rollback(mark);
    }

    void field(std::string_view name, const std::shared_ptr<Resource>& resource);
    void field(std::string_view name, const Array<std::shared_ptr<Resource>>& resources);
    void choice(std::string_view prefix, const ChoiceValue& value) { encodeChoice(writer_, prefix, value); }

private:
    Writer& writer_;
};

template <class V, class E> void elementFields(V& v, E& e) {
    v.field("id", e.id);
    v.field("extension", e.extension);
}

template <class V, class E> void backboneElementFields(V& v, E& e) {
    elementFields(v, e);
    v.field("modifierExtension", e.modifierExtension);
}

template <class V, class R> void resourceFields(V& v, R& r) {
    v.field("id", r.id);
    v.field("meta", r.meta);
    v.field("implicitRules", r.implicitRules);
    v.field("language", r.language);
}

template <class V, class R> void domainResourceFields(V& v, R& r) {
    resourceFields(v, r);
    v.field("text", r.text);
    v.field("contained", r.contained);
    v.field("extension", r.extension);
    v.field("modifierExtension", r.modifierExtension);
}

} // namespace FHIR::JSON

// Defines the codec of a data type or backbone element from its `fields` list (same namespace).
#define FHIR_JSON_CODEC(Type)                                                                                \
    const ::FHIR::JSON::FieldTable& fieldTableOf(const Type&) {                                              \
        static const ::FHIR::JSON::FieldTable table =                                                        \
            ::FHIR::JSON::makeFieldTable<Type>([](auto& v, Type& t) { fields(v, t); });                      \
        return table;                                                                                        \
    }                                                                                                        \
    void encodeMembers(::FHIR::JSON::Writer& writer, const Type& source) {                                   \
        ::FHIR::JSON::MemberEncoder visitor(writer);                                                         \
        fields(visitor, const_cast<Type&>(source)); /* the encoder only reads */                             \
    }

// Defines a resource's fieldTable/encodeMembers overrides from its `fields` list.
#define FHIR_JSON_RESOURCE_CODEC(Type)                                                                       \
    const ::FHIR::JSON::FieldTable& Type::fieldTable() const {                                               \
        static const ::FHIR::JSON::FieldTable table =                                                        \
            ::FHIR::JSON::makeFieldTable<Type, ::FHIR::Resource>([](auto& v, Type& t) { fields(v, t); });    \
        return table;                                                                                        \
    }                                                                                                        \
    void Type::encodeMembers(::FHIR::JSON::Writer& writer) const {                                           \
        ::FHIR::JSON::MemberEncoder visitor(writer);                                                         \
        fields(visitor, const_cast<Type&>(*this)); /* the encoder only reads */                              \
    }

namespace FHIR::JSON {

// A required element counts as present when it has a value or, for a primitive, only extensions.
template <class T> bool isMissing(const Primitive<T>& p) {
    return p.isEmpty();
}
template <class T> bool isMissing(const std::optional<T>& value) {
    return !value.has_value();
}
template <class T> bool isMissing(const Indirect<T>& value) {
    return !value.has_value();
}
template <class T> bool isMissing(const Array<T>& items) {
    return items.empty();
}
inline bool isMissing(const Text& text) {
    return text.empty();
}

} // namespace FHIR::JSON
