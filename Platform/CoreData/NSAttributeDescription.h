#pragma once
// One attribute of an entity: its name, its type, whether it may be unset, and its default.
// `NSAttributeValue` is what an object holds for an attribute; an unset attribute holds
// std::monostate.

#include "Foundation/Date.h"
#include "Foundation/Decimal.h"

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
// The model file's name of a type ("String", "Integer 64", "Transformable [String]", ...).
const char* rawValue(NSAttributeType type);
std::optional<NSAttributeType> attributeTypeFromRawValue(const std::string& text);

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
