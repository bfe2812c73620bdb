#pragma once
// Small text helpers the models' display values share.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantraCore::ModelText {

std::string joined(const std::vector<std::string>& parts, std::string_view separator);
// Foundation's word capitalisation of the text, or "" when there is none.
std::string capitalizedOrEmpty(const std::optional<std::string>& text);
std::string uppercasedOrEmpty(const std::optional<std::string>& text);

} // namespace VantraCore::ModelText
