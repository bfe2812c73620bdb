/*
 * Maps each attribute type to the position of its alternative in NSAttributeValue, so these
 * numbers must change together with the order of that variant.
 */
#include "CoreData/NSAttributeDescription.h"

namespace CoreData {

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
    // Reached only by a value outside the enumeration; 0 is the position of std::monostate.
    return 0;
}

} // namespace CoreData
