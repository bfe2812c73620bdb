#pragma once
// The readable name of a C++ type, as written in the source ("VantraCore::VTHomeViewController"),
// for descriptions, logs and names derived from a class.

#include <string>
#include <typeinfo>

namespace Foundation {

// The qualified name; the compiler's own name if it cannot be demangled.
std::string qualifiedTypeName(const std::type_info& type);
// Without the namespaces ("VTHomeViewController").
std::string unqualifiedTypeName(const std::type_info& type);

} // namespace Foundation
