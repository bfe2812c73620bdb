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

// A text read from a server, bounded for display: past `displayLimit` characters (code points)
// it keeps the first `displayLimit - 1` and ends with "…", cut between two characters, never
// inside one's UTF-8 bytes. A server may send megabytes where a name belongs; no screen shows
// more than a few hundred characters of one value.
inline constexpr std::size_t displayLimit = 1000;
std::string displayText(std::string_view text);

} // namespace VantraCore::ModelText
