/*
 * Derives the identifier from run-time type information, so renaming a class changes its
 * identifier too.
 */
#include "VantraCore/Utilities/Extensions/ReuseIdentifier.h"

#include "Foundation/TypeName.h"

namespace VantraCore {

std::string reuseIndentifier(const std::type_info& type) {
    return Foundation::unqualifiedTypeName(type);
}

} // namespace VantraCore
