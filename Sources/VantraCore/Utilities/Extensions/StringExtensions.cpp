/*
 * Converts text into telephone format, numbers and URL components, each with the matching
 * Foundation type.
 */
#include "VantraCore/Utilities/Extensions/StringExtensions.h"

#include "Foundation/NSRegularExpression.h"
#include "Foundation/NumberFormatter.h"
#include "Foundation/URL.h"

namespace VantraCore {

std::string toPhoneNumber(std::string_view text) {
    // Static, so the pattern is compiled once. "1234567890" becomes "(123) 456-7890"; six digits
    // stay as they are, because the last group needs at least one more.
    static const Foundation::NSRegularExpression expression(R"((\d{3})(\d{3})(\d+))");
    return expression.stringByReplacingMatches(text, "($1) $2-$3");
}

std::optional<double> toDouble(std::string_view text) {
    return Foundation::NumberFormatter().number(std::string(text));
}

std::optional<Foundation::URLComponents> urlComponents(std::string_view text) {
    auto url = Foundation::URL::fromString(text);
    if (!url)
        return std::nullopt;
    return Foundation::URLComponents(*url);
}

} // namespace VantraCore
