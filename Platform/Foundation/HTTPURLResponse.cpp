/*
 * Derives a media type and a body length from stored header text, answering nullopt or -1 when the
 * field is missing or cannot be used.
 */
#include "Foundation/HTTPURLResponse.h"

#include <cctype>
#include <charconv>

namespace Foundation {

std::optional<std::string> HTTPURLResponse::mimeType() const {
    auto contentType = headerFields_.value("Content-Type");
    if (!contentType)
        return std::nullopt;
    // Without a ';' find gives npos and substr keeps the whole value; " Text/HTML; charset=utf-8"
    // ends up as "text/html".
    std::string type = contentType->substr(0, contentType->find(';'));
    auto first = type.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    type = type.substr(first, type.find_last_not_of(" \t") - first + 1);
    for (auto& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

long long HTTPURLResponse::expectedContentLength() const {
    auto length = headerFields_.value("Content-Length");
    long long value = -1;
    if (!length || std::from_chars(length->data(), length->data() + length->size(), value).ec != std::errc())
        return -1;
    return value;
}

} // namespace Foundation
