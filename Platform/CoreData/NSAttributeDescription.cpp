#include "CoreData/NSAttributeDescription.h"

#include <array>
#include <utility>

namespace CoreData {

namespace {
constexpr std::array<std::pair<NSAttributeType, const char*>, 10> typeNames{{
    {NSAttributeType::integer16AttributeType, "Integer 16"},
    {NSAttributeType::integer32AttributeType, "Integer 32"},
    {NSAttributeType::integer64AttributeType, "Integer 64"},
    {NSAttributeType::decimalAttributeType, "Decimal"},
    {NSAttributeType::doubleAttributeType, "Double"},
    {NSAttributeType::booleanAttributeType, "Boolean"},
    {NSAttributeType::stringAttributeType, "String"},
    {NSAttributeType::dateAttributeType, "Date"},
    {NSAttributeType::stringArrayAttributeType, "Transformable [String]"},
    {NSAttributeType::dictionaryAttributeType, "Transformable [String: Any]"},
}};
} // namespace

const char* rawValue(NSAttributeType type) {
    for (const auto& [value, name] : typeNames)
        if (value == type)
            return name;
    return "";
}

std::optional<NSAttributeType> attributeTypeFromRawValue(const std::string& text) {
    for (const auto& [value, name] : typeNames)
        if (text == name)
            return value;
    return std::nullopt;
}

std::size_t storageIndex(NSAttributeType type) {
    switch (type) {
    case NSAttributeType::integer16AttributeType:
    case NSAttributeType::integer32AttributeType:
    case NSAttributeType::integer64AttributeType:
        return 1;
    case NSAttributeType::decimalAttributeType:
        return 2;
    case NSAttributeType::doubleAttributeType:
        return 3;
    case NSAttributeType::booleanAttributeType:
        return 4;
    case NSAttributeType::stringAttributeType:
        return 5;
    case NSAttributeType::dateAttributeType:
        return 6;
    case NSAttributeType::stringArrayAttributeType:
        return 7;
    case NSAttributeType::dictionaryAttributeType:
        return 8;
    }
    return 0;
}

} // namespace CoreData
