#pragma once
// Conversions between the UTF-8 strings the code keeps and the UTF-16 units text ranges count.
// Malformed input never fails: bad UTF-8 bytes and lone surrogates become U+FFFD.

#include <string>
#include <string_view>
#include <vector>

namespace UIKit::UTF16 {

std::u16string fromUTF8(std::string_view text);
std::string toUTF8(std::u16string_view text);
// UTF-8 text of `text`, and for each UTF-16 index 0…size() the byte offset it starts at.
std::string toUTF8(std::u16string_view text, std::vector<std::size_t>& byteOffsets);

} // namespace UIKit::UTF16
