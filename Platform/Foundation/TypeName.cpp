/*
 * Turns a mangled type name into readable text with the C++ ABI demangler; the unqualified form is
 * cut from the qualified one.
 */
#include "Foundation/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Foundation {

std::string qualifiedTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler's buffer comes from malloc; on failure it is null, which free accepts.
    std::free(demangled);
    return name;
}

std::string unqualifiedTypeName(const std::type_info& type) {
    std::string name = qualifiedTypeName(type);
    if (auto pos = name.rfind("::"); pos != std::string::npos)
        name.erase(0, pos + 2);
    return name;
}

} // namespace Foundation
