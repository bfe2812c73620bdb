#include "VantraCore/Utilities/Extensions/ReuseIdentifier.h"

#include <cstdlib>
#include <cxxabi.h>

namespace VantraCore {

std::string reuseIndentifier(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos)
        name.erase(0, pos + 2);
    return name;
}

} // namespace VantraCore
