#include "VantraCore/Utilities/Extensions/UIApplicationExtensions.h"

#include "Foundation/URL.h"
#include "UIKit/UIApplication.h"

namespace VantraCore {

std::optional<std::string> dialableNumber(const std::string& number) {
    std::string dialable;
    bool anyDigit = false;
    for (char c : number) {
        if (c >= '0' && c <= '9') {
            dialable += c;
            anyDigit = true;
        } else if (c == '+' && dialable.empty()) {
            dialable += c;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    return dialable;
}

void callNumber(UIKit::UIApplication& application, const std::string& number) {
    // Only digits and a leading "+" reach the address: other text could form no URL, or another
    // request than the call shown.
    const auto dialable = dialableNumber(number);
    if (!dialable)
        return;
    const auto url = Foundation::URL::fromString("telprompt://" + *dialable);
    if (!url || !application.canOpenURL(*url))
        return;
    application.open(*url);
}

} // namespace VantraCore
