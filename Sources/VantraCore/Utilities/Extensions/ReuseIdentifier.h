#pragma once
// The name a cell or supplementary view type is registered and dequeued under: its unqualified
// class name ("VTRowIconCarrotTableCell"), computed on every call.

#include <string>
#include <typeinfo>

namespace VantraCore {

std::string reuseIndentifier(const std::type_info& type);

template <class T> std::string reuseIndentifier() {
    return reuseIndentifier(typeid(T));
}

} // namespace VantraCore
