#pragma once
// A strict structural check of an XML property list. libplist's XML reader is lenient: it drops a
// dictionary key without a value, reads "abc" as the integer 0 and a bad date as 1970, so a
// damaged file would load as a plausible but wrong tree. This check runs first and rejects such
// files with the line of the fault.

#include <string_view>

namespace Foundation {

// Throws PropertyListError ("line N: ...") when `xml` is not a well-formed XML property list.
// Document type declarations with an internal subset (entity definitions) are rejected.
void checkXMLPropertyList(std::string_view xml);

} // namespace Foundation
