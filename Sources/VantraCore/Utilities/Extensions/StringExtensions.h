#pragma once
// Text helpers shared by the screens and the network frame: telephone formatting, number
// parsing in the device's locale and URL components, plus two small constants.

#include "Foundation/URLComponents.h"

#include <optional>
#include <string>
#include <string_view>

namespace VantraCore {

// `String.KSpace` and `Int.KZero`.
inline constexpr std::string_view KSpace = " ";
inline constexpr int KZero = 0;

// Every run of seven or more digits becomes "(ddd) ddd-d…" (the last group takes the rest of
// the run); other text is kept as it is.
std::string toPhoneNumber(std::string_view text);
// The number a formatter of the device's locale reads from the whole text.
std::optional<double> toDouble(std::string_view text);
// The components of the URL the text names; nothing when it names none.
std::optional<Foundation::URLComponents> urlComponents(std::string_view text);

} // namespace VantraCore
