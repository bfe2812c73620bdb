/*
 * Supplies the default first-responder handling and passes events up the chain. Subclasses decide
 * who may take focus and where it is recorded.
 */
#include "UIKit/UIResponder.h"

namespace UIKit {

bool UIResponder::becomeFirstResponder() {
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    // The responder must be owned by a shared_ptr, since shared_from_this() throws otherwise.
    return storeFirstResponder(shared_from_this());
}

bool UIResponder::resignFirstResponder() {
    // Giving up a status it does not hold counts as success.
    if (!isFirstResponder())
        return true;
    if (!canResignFirstResponder())
        return false;
    storeFirstResponder(nullptr);
    return true;
}

// The base records no status, so a subclass that stores it must override this as well.
bool UIResponder::isFirstResponder() const {
    return false;
}

// Forwarding stops at a responder that overrides this without calling the base; with no next
// responder the event is dropped.
void UIResponder::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    if (auto n = next())
        n->touchesBegan(touches, event);
}
void UIResponder::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (auto n = next())
        n->touchesMoved(touches, event);
}
void UIResponder::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (auto n = next())
        n->touchesEnded(touches, event);
}
void UIResponder::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    if (auto n = next())
        n->touchesCancelled(touches, event);
}

void UIResponder::motionBegan(UIEventSubtype motion, UIEvent* event) {
    if (auto n = next())
        n->motionBegan(motion, event);
}
void UIResponder::motionEnded(UIEventSubtype motion, UIEvent* event) {
    if (auto n = next())
        n->motionEnded(motion, event);
}

} // namespace UIKit
