#pragma once
// The value of a FHIR choice element `name[x]` (Extension.value[x], Parameters.parameter.value[x],
// ServiceRequest.occurrence[x]...): which type was sent, picked by the member name's suffix
// ("valueString", "valueCodeableConcept"), and the value of that type. Types not listed here are
// kept as unknown members of the owning element, so nothing is lost. Only the small primitives are
// held in place; the other kinds are boxed, so an extension's value costs little whatever its type.

#include "FHIR/Address.h"
#include "FHIR/Attachment.h"
#include "FHIR/CodeableConcept.h"
#include "FHIR/Coding.h"
#include "FHIR/ContactPoint.h"
#include "FHIR/Date.h"
#include "FHIR/DateTime.h"
#include "FHIR/HumanName.h"
#include "FHIR/Identifier.h"
#include "FHIR/Indirect.h"
#include "FHIR/Period.h"
#include "FHIR/Primitive.h"
#include "FHIR/Quantity.h"
#include "FHIR/Reference.h"
#include "FHIR/Time.h"

#include <optional>
#include <string_view>
#include <variant>

namespace FHIR {

class ChoiceValue {
public:
    enum class Type {
        none,
        base64Binary,
        boolean,
        canonical,
        code,
        date,
        dateTime,
        decimal,
        id,
        instant,
        integer,
        markdown,
        oid,
        positiveInt,
        string,
        time,
        unsignedInt,
        uri,
        url,
        uuid,
        address,
        attachment,
        codeableConcept,
        coding,
        contactPoint,
        duration,
        humanName,
        identifier,
        period,
        quantity,
        reference,
    };
    // The kinds held in place; every other kind is held as Indirect<kind>.
    template <class T>
    static constexpr bool isHeldInPlace = std::is_same_v<T, String> || std::is_same_v<T, Boolean> ||
                                          std::is_same_v<T, Integer> || std::is_same_v<T, Primitive<Decimal>>;
    template <class T> using Slot = std::conditional_t<isHeldInPlace<T>, T, Indirect<T>>;
    using Storage =
        std::variant<std::monostate, String, Boolean, Integer, Primitive<Decimal>, Slot<Primitive<Date>>,
                     Slot<Primitive<DateTime>>, Slot<Primitive<Time>>, Slot<Address>, Slot<Attachment>,
                     Slot<CodeableConcept>, Slot<Coding>, Slot<ContactPoint>, Slot<HumanName>,
                     Slot<Identifier>, Slot<Period>, Slot<Quantity>, Slot<Reference>>;

    ChoiceValue() = default;
    // `value` must be the storage kind of `type` (a String for code, uri, url...; a Quantity for duration).
    template <class T> ChoiceValue(Type type, T value) : type_(type), storage_(Slot<T>(std::move(value))) {
        if (!holdsStorageOf(type)) {
            type_ = Type::none;
            storage_ = std::monostate{};
        }
    }

    Type type() const { return type_; }
    bool hasValue() const { return type_ != Type::none; }
    // The member-name suffix of a type ("CodeableConcept"), and back.
    static std::string_view suffix(Type type);
    static std::optional<Type> typeForSuffix(std::string_view suffix);

    // The value when it has exactly this type, else nullptr.
    const String* string() const { return get<String>(Type::string); }
    const String* code() const { return get<String>(Type::code); }
    const String* uri() const { return get<String>(Type::uri); }
    const String* url() const { return get<String>(Type::url); }
    const Boolean* boolean() const { return get<Boolean>(Type::boolean); }
    const Integer* integer() const { return get<Integer>(Type::integer); }
    const Primitive<Decimal>* decimal() const { return get<Primitive<Decimal>>(Type::decimal); }
    const Primitive<Date>* date() const { return get<Primitive<Date>>(Type::date); }
    const Primitive<DateTime>* dateTime() const { return get<Primitive<DateTime>>(Type::dateTime); }
    const Primitive<Instant>* instant() const { return get<Primitive<Instant>>(Type::instant); }
    const Primitive<Time>* time() const { return get<Primitive<Time>>(Type::time); }
    const CodeableConcept* codeableConcept() const { return get<CodeableConcept>(Type::codeableConcept); }
    const Coding* coding() const { return get<Coding>(Type::coding); }
    const Reference* reference() const { return get<Reference>(Type::reference); }
    const Quantity* quantity() const { return get<Quantity>(Type::quantity); }
    const Period* period() const { return get<Period>(Type::period); }
    const Identifier* identifier() const { return get<Identifier>(Type::identifier); }
    const Attachment* attachment() const { return get<Attachment>(Type::attachment); }

    const Storage& storage() const { return storage_; }
    Storage& storage() { return storage_; }
    // Switches to `type` with an empty value of its storage kind (a boxed kind is allocated).
    Storage& reset(Type type);

private:
    template <class T> const T* get(Type type) const {
        if (type_ != type)
            return nullptr;
        const auto* slot = std::get_if<Slot<T>>(&storage_);
        if constexpr (isHeldInPlace<T>) {
            return slot;
        } else {
            return slot ? slot->get() : nullptr;
        }
    }
    bool holdsStorageOf(Type type) const;

    Type type_ = Type::none;
    Storage storage_;
};

} // namespace FHIR
