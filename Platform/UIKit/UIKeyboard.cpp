/*
 * Raises and lowers a simulated keyboard panel as text inputs gain and lose focus, and passes key
 * presses to the input that holds focus in the key window. Gaining focus goes straight to show(),
 * while losing it only queues a check on the main queue, which calls hide() if no text input has
 * taken over by then. Both update visible_ and shownHeight_ before animating, so frame() gives the
 * final position while the panel is still moving. Both then hand the begin and end frames to
 * post().
 */
#include "UIKit/UIKeyboard.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIKeyInput.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <vector>

namespace UIKit {

namespace {
// Looked up afresh for each key press. Null when there is no key window, no first responder, or a
// responder that is not a UIKeyInput.
std::shared_ptr<UIKeyInput> currentInput() {
    auto window = UIApplication::shared().keyWindow();
    auto responder = window ? window->firstResponder() : nullptr;
    return std::dynamic_pointer_cast<UIKeyInput>(responder);
}
} // namespace

UIKeyboard& UIKeyboard::shared() {
    static UIKeyboard keyboard;
    return keyboard;
}

CGRect UIKeyboard::frame() const {
    if (!visible_)
        return {};
    // The keyboard sits on the bottom edge: on a screen 800 high with 336 shown, y is 464.
    const CGRect screen = UIScreen::main().bounds();
    return {0, screen.height() - shownHeight_, screen.width(), shownHeight_};
}

void UIKeyboard::inputDidBecomeFirstResponder(UIView& input, std::shared_ptr<UIView> accessory) {
    // Calls off a hide queued by the input that just lost focus: the queued block still runs, but
    // finds the flag cleared and returns.
    hidePending_ = false;
    if (auto window = input.window())
        show(window, std::move(accessory));
}

void UIKeyboard::inputDidResignFirstResponder() {
    // Focus often moves straight to another input: hide only if none took over by the next turn.
    if (!visible_ || hidePending_)
        return;
    // Further resigns before the block runs return early above, so one queued check serves them
    // all.
    hidePending_ = true;
    Foundation::DispatchQueue::main().async([] {
        auto& keyboard = UIKeyboard::shared();
        if (!keyboard.hidePending_)
            return;
        keyboard.hidePending_ = false;
        if (!currentInput())
            keyboard.hide();
    });
}

void UIKeyboard::show(const std::shared_ptr<UIWindow>& window, std::shared_ptr<UIView> accessory) {
    const CGRect screen = UIScreen::main().bounds();
    const CGFloat accessoryHeight = accessory ? accessory->bounds().height() : 0;
    const CGFloat total = panelHeight() + accessoryHeight;
    // Moving between inputs that need the same panel in the same window changes nothing, so no
    // animation restarts and no notification is repeated.
    if (visible_ && total == shownHeight_ && accessory == accessory_ && panel_ && panel_->window() == window)
        return;
    // Must be read before visible_ and shownHeight_ change below, since frame() uses both. A
    // hidden keyboard starts just under the screen, already at its coming height.
    const CGRect begin = visible_ ? frame() : CGRect{0, screen.height(), screen.width(), total};
    if (accessory_ && accessory_ != accessory)
        accessory_->removeFromSuperview();
    if (!panel_) {
        panel_ = UIView::make();
        panel_->setBackgroundColor(UIColor::make(0.82, 0.83, 0.85, 1));
    }
    accessory_ = std::move(accessory);
    // Set before frame() is called for the end position, because frame() is empty while visible_
    // is false.
    visible_ = true;
    shownHeight_ = total;
    const CGRect end = frame();
    if (total == 0) { // a hardware keyboard and nothing above it: nothing covers the screen
        if (panel_->superview())
            panel_->removeFromSuperview();
        // The show notifications still go out, with a zero-height end frame on the bottom edge.
        post(true, begin, end);
        return;
    }
    // Notification frames are in screen coordinates, but the panel is a subview of the window, so
    // its origins are converted.
    const CGPoint origin = window->convertFrom(end.origin, nullptr);
    // Set outside the animation, so the panel moves from here to the end frame.
    panel_->setFrame({window->convertFrom(begin.origin, nullptr), begin.size});
    if (panel_->superview() != window)
        window->addSubview(panel_);
    // A panel that was already in this window may have had views added over it since.
    window->bringSubviewToFront(panel_);
    if (accessory_) {
        accessory_->setFrame({0, 0, screen.width(), accessoryHeight}); // widened like .flexibleWidth
        panel_->addSubview(accessory_);
    }
    auto panel = panel_;
    UIView::animate(animationDuration, [panel, origin, end] { panel->setFrame({origin, end.size}); });
    post(true, begin, end);
}

void UIKeyboard::hide() {
    if (!visible_)
        return;
    // Read while visible_ is still true; afterwards frame() would be empty.
    const CGRect begin = frame();
    const CGRect end{begin.minX(), UIScreen::main().bounds().height(), begin.width(), begin.height()};
    // Cleared before the animation, so its completion can tell whether a show() came in between.
    visible_ = false;
    shownHeight_ = 0;
    if (panel_) {
        auto panel = panel_;
        auto accessory = accessory_;
        UIView::animate(
            animationDuration,
            [panel] {
                if (auto w = panel->window())
                    panel->setFrame(panel->frame().offsetBy(0, panel->bounds().height()));
            },
            [panel, accessory](bool) {
                // A show() during the fall reuses the same panel, which must then stay in the
                // window.
                if (!UIKeyboard::shared().visible_) {
                    panel->removeFromSuperview();
                    if (accessory)
                        accessory->removeFromSuperview();
                }
            });
    }
    // The completion block holds its own reference to the accessory, so it can still remove it
    // later.
    accessory_.reset();
    post(false, begin, end);
}

// Posts the frame change and the will-show or will-hide notification at once, and the matching did
// notification after the animation's duration. The later block takes its own copy of info because
// this call has returned by then.
void UIKeyboard::post(bool showing, const CGRect& begin, const CGRect& end) {
    Foundation::Notification::UserInfo info{
        {UIResponder::keyboardFrameBeginUserInfoKey, begin},
        {UIResponder::keyboardFrameEndUserInfoKey, end},
        {UIResponder::keyboardAnimationDurationUserInfoKey, animationDuration},
        {UIResponder::keyboardAnimationCurveUserInfoKey, animationCurve},
    };
    auto& center = Foundation::NotificationCenter::defaultCenter();
    center.post(UIResponder::keyboardWillChangeFrameNotification, nullptr, info);
    center.post(showing ? UIResponder::keyboardWillShowNotification
                        : UIResponder::keyboardWillHideNotification,
                nullptr, info);
    Foundation::DispatchQueue::main().asyncAfter(
        Foundation::DispatchTime::now() + animationDuration, [showing, info] {
            Foundation::NotificationCenter::defaultCenter().post(
                showing ? UIResponder::keyboardDidShowNotification : UIResponder::keyboardDidHideNotification,
                nullptr, info);
        });
}

// True means an input was there to receive the text; whether it kept the text is not reported.
bool UIKeyboard::type(const std::string& text) {
    auto input = currentInput();
    if (!input)
        return false;
    input->insertText(text);
    return true;
}

bool UIKeyboard::deleteBackward() {
    auto input = currentInput();
    if (!input)
        return false;
    input->deleteBackward();
    return true;
}

bool UIKeyboard::pressReturn() {
    return type("\n");
}

// Unlike type(), this passes on the input's own answer, so false can also mean the key was not
// handled.
bool UIKeyboard::pressKey(UIKeyboardKey key, bool extending) {
    auto input = currentInput();
    return input && input->pressKey(key, extending);
}

namespace {
// Walks the tree depth first. A view that is hidden, nearly transparent or not interactive hides
// its whole subtree from the search, while an input's own subviews are still visited.
void collectInputs(const std::shared_ptr<UIView>& view, std::vector<std::shared_ptr<UIView>>& inputs) {
    if (view->isHidden() || view->alpha() <= 0.01 || !view->isUserInteractionEnabled())
        return;
    if (dynamic_cast<UIKeyInput*>(view.get()) && view->canBecomeFirstResponder())
        inputs.push_back(view);
    for (const auto& subview : view->subviews())
        collectInputs(subview, inputs);
}
} // namespace

bool UIKeyboard::focusNextInput(bool backward) {
    auto window = UIApplication::shared().keyWindow();
    if (!window)
        return false;
    std::vector<std::shared_ptr<UIView>> inputs;
    collectInputs(window, inputs);
    const auto screen = window->bounds();
    // Off-screen inputs (a page scrolled away, a screen being pushed) are not in the order.
    std::erase_if(inputs, [&](const auto& input) {
        // Compared in window coordinates, since each input's bounds are in its own.
        return !input->convert(input->bounds(), window.get()).intersects(screen);
    });
    if (inputs.empty())
        return false;
    auto origin = [&](const std::shared_ptr<UIView>& v) {
        return v->convert(v->bounds(), window.get()).origin;
    };
    // Tops are compared exactly, so an input at y 100 comes before one at y 101 even if it is
    // further right. Equal origins keep their tree order.
    std::stable_sort(inputs.begin(), inputs.end(), [&](const auto& a, const auto& b) {
        const CGPoint pa = origin(a), pb = origin(b);
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
    const auto current =
        std::find(inputs.begin(), inputs.end(), std::dynamic_pointer_cast<UIView>(window->firstResponder()));
    const auto count = static_cast<std::ptrdiff_t>(inputs.size());
    // Going backward adds count - 1 instead of subtracting 1, so the index never turns negative:
    // with 3 inputs, index 0 goes to (0 + 2) % 3 = 2. With no current input in the list, the
    // search starts at the last or first one.
    std::ptrdiff_t index = current == inputs.end()
                               ? (backward ? count - 1 : 0)
                               : (current - inputs.begin() + (backward ? count - 1 : 1)) % count;
    // Tries each input at most once, passing over those that refuse focus. The current input, if
    // listed, comes last.
    for (std::ptrdiff_t tried = 0; tried < count;
         ++tried, index = (index + (backward ? count - 1 : 1)) % count)
        if (inputs[index]->becomeFirstResponder())
            return true;
    return false;
}

// Takes the views away at once, with no animation or notification. Clearing hidePending_ makes an
// already queued hide check do nothing; the hardware keyboard setting is kept.
void UIKeyboard::reset() {
    if (panel_)
        panel_->removeFromSuperview();
    if (accessory_)
        accessory_->removeFromSuperview();
    panel_.reset();
    accessory_.reset();
    visible_ = hidePending_ = false;
    shownHeight_ = 0;
}

} // namespace UIKit
