#pragma once
// Percent-encoding of URL text: each byte outside the allowed set becomes "%XX" (upper-case
// hex, "%" itself included), and decoding back with strict checks.

#include "Foundation/CharacterSet.h"

#include <optional>
#include <string>
#include <string_view>

namespace Foundation {

// Encodes every byte of `text` outside `allowed`. Never fails (invalid UTF-8 is encoded byte by byte).
std::string percentEncoded(std::string_view text, const CharacterSet& allowed);
// The platform's addingPercentEncoding(withAllowedCharacters:): nil when `text` is not valid UTF-8.
std::optional<std::string> addingPercentEncoding(std::string_view text, const CharacterSet& allowed);
// One query name or value, path segment or form field, with the RFC 3986 unreserved set.
inline std::string percentEncodedComponent(std::string_view text) {
    return percentEncoded(text, CharacterSet::urlUnreservedAllowed());
}
// nil for a "%" not followed by two hex digits, or when the decoded bytes are not valid UTF-8.
// "+" stays "+" (it means a space only in form bodies).
std::optional<std::string> removingPercentEncoding(std::string_view text);

} // namespace Foundation
