#pragma once
// One attribute of an entity: its name, its type, whether it may be unset, and its default.
// `NSAttributeValue` is what an object holds for an attribute; an unset attribute holds
// std::monostate.

#include "Foundation/Date.h"
#include "Foundation/Decimal.h"
#include "Foundation/RawRepresentable.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace CoreData {

// The attribute types the model file names. Integers of every width are held as int64_t;
// `stringArray` and `dictionary` are the model's transformable values ([String] and
// [String: Any]).
enum class NSAttributeType {
    integer16AttributeType,
    integer32AttributeType,
    integer64AttributeType,
    decimalAttributeType,
    doubleAttributeType,
    booleanAttributeType,
    stringAttributeType,
    dateAttributeType,
    stringArrayAttributeType,
    dictionaryAttributeType,
};
// A JSON dictionary attribute value; shared because objects hand it out by value often.
using NSJSONDictionary = std::shared_ptr<const nlohmann::json>;

using NSAttributeValue =
    std::variant<std::monostate, std::int64_t, Foundation::Decimal, double, bool, std::string,
                 Foundation::Date, std::vector<std::string>, NSJSONDictionary>;

// The variant alternative that holds values of `type`.
std::size_t storageIndex(NSAttributeType type);

struct NSAttributeDescription {
    std::string name;
    NSAttributeType attributeType = NSAttributeType::stringAttributeType;
    bool isOptional = true;
    NSAttributeValue defaultValue;
};

} // namespace CoreData

// Raw values: the model file's name of a type.
template <> struct Foundation::RawValues<CoreData::NSAttributeType> {
    using Type = CoreData::NSAttributeType;
    static constexpr std::pair<Type, std::string_view> cases[] = {
        {Type::integer16AttributeType, "Integer 16"},
        {Type::integer32AttributeType, "Integer 32"},
        {Type::integer64AttributeType, "Integer 64"},
        {Type::decimalAttributeType, "Decimal"},
        {Type::doubleAttributeType, "Double"},
        {Type::booleanAttributeType, "Boolean"},
        {Type::stringAttributeType, "String"},
        {Type::dateAttributeType, "Date"},
        {Type::stringArrayAttributeType, "Transformable [String]"},
        {Type::dictionaryAttributeType, "Transformable [String: Any]"},
    };
};
