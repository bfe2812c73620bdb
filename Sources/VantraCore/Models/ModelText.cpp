/*
 * Joins, capitalises and shortens texts for the models, with no state kept between calls. An
 * absent text becomes the empty text, so callers can concatenate results without checking them.
 */
#include "VantraCore/Models/ModelText.h"

#include "Foundation/String.h"

namespace VantraCore::ModelText {

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            result += separator;
        result += parts[i];
    }
    return result;
}

std::string capitalizedOrEmpty(const std::optional<std::string>& text) {
    return text ? Foundation::String::capitalized(*text) : std::string();
}

std::string uppercasedOrEmpty(const std::optional<std::string>& text) {
    return text ? Foundation::String::uppercased(*text) : std::string();
}

std::string displayText(std::string_view text) {
    // Each character begins with a byte that is not a continuation byte (10xxxxxx).
    std::size_t characters = 0, cut = 0;
    // With the limit at 1000, cut marks where the 1000th character starts. Meeting a 1001st
    // returns the 999 before cut plus the ellipsis, while a text of exactly 1000 characters runs
    // through and is returned whole.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (characters == displayLimit - 1)
            cut = i;
        if (++characters > displayLimit)
            return std::string(text.substr(0, cut)) + "\u2026";
    }
    return std::string(text);
}

} // namespace VantraCore::ModelText
