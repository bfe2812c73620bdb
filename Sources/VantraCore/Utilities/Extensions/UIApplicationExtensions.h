#pragma once
// Placing a phone call from a number shown in the app (a location's phone).

#include <optional>
#include <string>

namespace UIKit {
class UIApplication;
}

namespace VantraCore {

// The dialable part of a number as shown: its digits, after a "+" when the number starts with
// one ("+1 (555) 010-4477" → "+15550104477"); none when no digit is left.
std::optional<std::string> dialableNumber(const std::string& number);

// callNumber(number:): opens "telprompt://" and the dialable number when the device can place
// calls; nothing happens, and nothing is shown, without a digit or without that ability.
void callNumber(UIKit::UIApplication& application, const std::string& number);

} // namespace VantraCore
