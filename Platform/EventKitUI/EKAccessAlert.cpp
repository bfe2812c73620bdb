/*
 * Puts the calendar access question on screen and passes the user's choice back to the store that
 * asked. The prompt installed here only queues work on the main queue and returns, so the answer
 * comes later through the callback. That work finds the topmost controller, builds a two-button
 * alert and presents it.
 */
#include "EventKitUI/EKAccessAlert.h"

#include "EventKit/EKEventStore.h"

#include "Foundation/DispatchQueue.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <atomic>
#include <memory>

using namespace EventKit;

namespace EventKitUI {

namespace {

// Follows the chain of presented controllers to its end, because UIKit does not present from a
// controller that is already presenting another. Null when there is no key window or it has no
// root controller.
std::shared_ptr<UIKit::UIViewController> topController() {
    auto window = UIKit::UIApplication::shared().keyWindow();
    auto controller = window ? window->rootViewController() : nullptr;
    while (controller && controller->presentedViewController())
        controller = controller->presentedViewController();
    return controller;
}

} // namespace

void installAccessAlert() {
    EKEventStore::setAccessPrompt([](EKEntityType, std::function<void(bool)> answer) {
        Foundation::DispatchQueue::main().async([answer = std::move(answer)] {
            auto presenter = topController();
            if (!presenter) {
                // With nothing to present over, the request is refused at once instead of being
                // left without an answer.
                answer(false);
                return;
            }
            auto alert = UIKit::UIAlertController::make("Allow access to your calendar?",
                                                        "Appointments you add are saved to your calendar.",
                                                        UIKit::UIAlertController::Style::alert);
            // Exactly one answer, whichever button ends the alert.
            auto answered = std::make_shared<std::atomic<bool>>(false);
            // Each button's handler holds its own copy of this closure, so the flag is shared
            // through a pointer. exchange returns the old value: the first call sees false and
            // answers, a later one sees true and does nothing.
            auto reply = [answer, answered](bool granted) {
                if (!answered->exchange(true))
                    answer(granted);
            };
            alert->addAction(UIKit::UIAlertAction::make("Don't Allow", UIKit::UIAlertAction::Style::cancel,
                                                        [reply](UIKit::UIAlertAction&) { reply(false); }));
            alert->addAction(UIKit::UIAlertAction::make("Allow", UIKit::UIAlertAction::Style::defaultStyle,
                                                        [reply](UIKit::UIAlertAction&) { reply(true); }));
            presenter->present(alert, true);
        });
    });
}

} // namespace EventKitUI
