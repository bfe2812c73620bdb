#pragma once
// The one way the app shows an alert: a titled message with a left button (OK unless told
// otherwise, closing the alert) and an optional right button, presented over a controller;
// and its short form, the generic error alert every screen shows for a failed service call.
// Main thread only; nothing is reported back.

#include "UIKit/UIAlertAction.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UIViewController;
}

namespace VantraCore {

class VTAlertController {
public:
    // One button: its title and style, each optional.
    struct ActionData {
        std::optional<std::string> title;
        std::optional<UIKit::UIAlertAction::Style> style;
    };
    using Action = UIKit::UIAlertAction::Handler;

    // The title callers pass for the usual alert: the text of "ERROR".
    static std::string defaultTitle();

    // Left button: the data's title, else the capitalised OK text; the data's style, else the
    // default; `leftAction`, else closing the alert. Right button, only with `rightActionData`:
    // exactly its title (none stays none), its style or the default, `rightAction`.
    static void showAlert(const std::shared_ptr<UIKit::UIViewController>& in,
                          std::optional<std::string> title, std::optional<std::string> message,
                          std::optional<ActionData> leftActionData, std::optional<ActionData> rightActionData,
                          Action leftAction = nullptr, Action rightAction = nullptr);
    // The generic error alert ("ERROR", "DEFAULT_ERROR", one OK button); the error is not shown.
    static void showAlert(const std::shared_ptr<UIKit::UIViewController>& in, const std::exception& error);
    // The generic error alert for a failed load, unless `in` already presents something: a
    // failure that comes while the last one's alert shows adds none.
    static void showLoadFailure(const std::shared_ptr<UIKit::UIViewController>& in);
};

} // namespace VantraCore
