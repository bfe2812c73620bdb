#pragma once
// Reads a localisation table (".strings" file): `"key" = "value";` entries with C-style
// comments, the escapes \" \\ \n \t \r \Uxxxx (surrogate pairs joined), in UTF-8 or, with a byte
// order mark, UTF-16 LE/BE. A file with any fault is rejected whole, with the line of the fault.

#include "Foundation/Data.h"

#include <map>
#include <stdexcept>
#include <string>

namespace Foundation {

class StringsTableError : public std::runtime_error {
public:
    StringsTableError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

class StringsTable {
public:
    // Keys and values in UTF-8. A key given twice keeps its last value; `"key";` maps the key to
    // itself. Throws StringsTableError.
    static std::map<std::string, std::string> parse(const Data& data);
};

} // namespace Foundation
