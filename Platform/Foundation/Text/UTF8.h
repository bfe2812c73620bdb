#pragma once
// Writing one Unicode code point as UTF-8, shared by every decoder that builds text.

#include <string>

namespace Foundation {

// Appends `codePoint` to `out` as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
void appendUTF8(std::string& out, char32_t codePoint);

} // namespace Foundation
