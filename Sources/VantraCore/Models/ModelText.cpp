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

} // namespace VantraCore::ModelText
