#pragma once
// Reads XML and binary property lists (Info.plist, analytics options files) into a value tree.
// Malformed or unsupported input is an error, never a partly read tree.

#include "Foundation/Data.h"
#include "Foundation/PropertyListValue.h"

#include <filesystem>
#include <stdexcept>

namespace Foundation {

class PropertyListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PropertyListSerialization {
public:
    // The format (XML or binary) is detected from the bytes. Throws PropertyListError.
    static PropertyListValue propertyList(const Data& data);
    // Throws PropertyListError naming the file when it cannot be read or parsed.
    static PropertyListValue propertyList(const std::filesystem::path& file);
};

} // namespace Foundation
