/*
 * Builds an alert from optional parts, fills the gaps on the left button with defaults, and
 * presents it over the given controller. The error forms are thin wrappers that pass the generic
 * title and message to the full showAlert() and leave the button to those defaults.
 */
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"

#include "Foundation/String.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Alert/VTAlertConstants.h"

namespace VantraCore {

using UIKit::UIAlertAction;

std::string VTAlertController::defaultTitle() {
    return localized(VTAlertConstants::error);
}

void VTAlertController::showAlert(const std::shared_ptr<UIKit::UIViewController>& in,
                                  std::optional<std::string> title, std::optional<std::string> message,
                                  std::optional<ActionData> leftActionData,
                                  std::optional<ActionData> rightActionData, Action leftAction,
                                  Action rightAction) {
    auto alert = UIKit::UIAlertController::make(std::move(title), std::move(message),
                                                UIKit::UIAlertController::Style::alert);
    alert->view()->setTintColor(VantraColor::primary());

    // Title and style fall back separately: data with only a destructive style gives a destructive
    // button with the OK text, and data with only a title gets the default style.
    std::optional<std::string> leftTitle;
    std::optional<UIAlertAction::Style> leftStyle;
    if (leftActionData) {
        leftTitle = leftActionData->title;
        leftStyle = leftActionData->style;
    }
    // Capitalising lowers the letters after the first, so a text of "OK" is shown as "Ok".
    if (!leftTitle)
        leftTitle = Foundation::String::capitalized(localized(VTAlertConstants::ok));
    if (!leftAction) {
        // Weak: the alert owns the action that owns this handler.
        std::weak_ptr<UIKit::UIAlertController> weakAlert = alert;
        leftAction = [weakAlert](UIAlertAction&) {
            if (auto shown = weakAlert.lock())
                shown->dismiss(true);
        };
    }
    // The left action is added before the right one; the order of these calls is the order in
    // which the alert receives its buttons.
    alert->addAction(UIAlertAction::make(leftTitle, leftStyle.value_or(UIAlertAction::Style::defaultStyle),
                                         std::move(leftAction)));
    // A right action passed without right data is dropped, since no button is made for it.
    if (rightActionData)
        alert->addAction(UIAlertAction::make(
            rightActionData->title, rightActionData->style.value_or(UIAlertAction::Style::defaultStyle),
            std::move(rightAction)));
    // `in` must not be null here; of the functions in this class only showLoadFailure() checks it
    // first.
    in->present(alert, true);
}

// The exception serves only to choose this overload; its text never reaches the user.
void VTAlertController::showAlert(const std::shared_ptr<UIKit::UIViewController>& in, const std::exception&) {
    showAlert(in, defaultTitle(), localized(VTAlertConstants::defaultMessage), std::nullopt, std::nullopt);
}

void VTAlertController::showLoadFailure(const std::shared_ptr<UIKit::UIViewController>& in) {
    // With two failed loads in a row, the first alert is still the presented controller when the
    // second failure arrives, so the second is skipped. Any other presented screen suppresses the
    // alert as well.
    if (in && !in->presentedViewController())
        showAlert(in, defaultTitle(), localized(VTAlertConstants::defaultMessage), std::nullopt,
                  std::nullopt);
}

} // namespace VantraCore
