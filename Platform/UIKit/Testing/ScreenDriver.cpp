/*
 * Plays a user's gestures on whole screens by locating the right control from the visible
 * controller and passing it to the base driver's hit-tested taps. Keyboard, shake and link input
 * goes to the shared UIKeyboard and UIApplication instead, so it does not depend on a touch point.
 * Actions end with a run loop pass or with finishAnimations, so the next query sees a settled
 * screen. Time moves only on the base driver's virtual clock, which the drag and animation steps
 * advance themselves.
 */
#include "UIKit/Testing/ScreenDriver.h"

#include "Foundation/Testing/VirtualClock.h"
#include "UIKit/Animation/UIViewAnimation.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UITabBarItem.h"
#include "UIKit/UIWindow.h"
#include "UIKit/URLOpener.h"

#include <algorithm>

namespace UIKit {

namespace {
// Climbs the parent chain, starting with `from` itself, so the innermost enclosing tab bar
// controller wins; a null start gives nullptr.
std::shared_ptr<UITabBarController> findTabs(const std::shared_ptr<UIViewController>& from) {
    for (auto c = from; c; c = c->parent())
        if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(c))
            return tabs;
    return nullptr;
}
} // namespace

ScreenDriver::ScreenDriver(std::shared_ptr<UIViewController> root) {
    // The recorder goes in before the root is set, so URLs opened while the first screen loads are
    // recorded too.
    opener_ = std::make_shared<RecordingURLOpener>();
    UIApplication::shared().setURLOpener(opener_);
    if (root)
        setRoot(std::move(root));
}

// The root stays: the window frees its screens when the driver lets go of it, so a screen
// that something else keeps alive (an ownership cycle) outlives the test and is reported.
ScreenDriver::~ScreenDriver() {
    // The base destructor runs after this body, so the window and the virtual clock that
    // finishAnimations needs still exist here.
    UIKeyboard::shared().reset();
    finishAnimations(2);
    UIApplication::shared().reset();
}

void ScreenDriver::setRoot(std::shared_ptr<UIViewController> root) {
    window_->setRootViewController(std::move(root));
    runLoop();
}

std::shared_ptr<UIViewController> ScreenDriver::visibleController() const {
    auto root = window_->rootViewController();
    return root ? root->visibleController() : nullptr;
}

std::shared_ptr<UINavigationController> ScreenDriver::visibleNavigationController() const {
    auto visible = visibleController();
    // The visible controller may be a navigation controller itself; asking it for its own
    // navigationController() would look for an outer one.
    if (auto nav = std::dynamic_pointer_cast<UINavigationController>(visible))
        return nav;
    return visible ? visible->navigationController() : nullptr;
}

bool ScreenDriver::tapBack() {
    auto nav = visibleNavigationController();
    if (!nav || nav->isNavigationBarHidden())
        return false;
    auto back = nav->navigationBar()->backButton();
    if (!back || !tap(back))
        return false;
    // Lets the transition end, so that visibleController() called next reports the screen that was
    // returned to.
    finishAnimations();
    return true;
}

bool ScreenDriver::selectTab(std::size_t index) {
    auto tabs = findTabs(visibleController());
    // The visible screen may have no tab bar controller among its parents; the window's root is
    // the second place to look.
    if (!tabs)
        tabs = std::dynamic_pointer_cast<UITabBarController>(window_->rootViewController());
    if (!tabs || index >= tabs->tabBar()->items().size())
        return false;
    const bool tapped = tap(tabs->tabBar()->viewForItem(*tabs->tabBar()->items()[index]));
    finishAnimations();
    return tapped;
}

bool ScreenDriver::selectTab(const std::string& identifier) {
    auto tabs = std::dynamic_pointer_cast<UITabBarController>(window_->rootViewController());
    if (!tabs)
        tabs = findTabs(visibleController());
    if (!tabs)
        return false;
    const auto& items = tabs->tabBar()->items();
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const auto& item) { return item->accessibilityIdentifier() == identifier; });
    // Duplicate identifiers resolve to the first item; an unknown one returns false without a tap.
    return it != items.end() && selectTab(std::size_t(it - items.begin()));
}

std::shared_ptr<UIAlertController> ScreenDriver::visibleAlert() const {
    return std::dynamic_pointer_cast<UIAlertController>(visibleController());
}

bool ScreenDriver::tapAlertAction(const std::string& title) {
    // An alert still being presented has to settle first, because the button is looked up and
    // hit-tested where it is now.
    finishAnimations();
    auto alert = visibleAlert();
    auto button = alert ? alert->buttonForAction(title) : nullptr;
    if (!button || !tap(button))
        return false;
    finishAnimations();
    return true;
}

bool ScreenDriver::type(const std::string& text) {
    const bool typed = UIKeyboard::shared().type(text);
    runLoop();
    return typed;
}

bool ScreenDriver::deleteBackward(int times) {
    // Stops at the first refused press and returns false; zero `times` presses nothing and returns
    // true. The loop runs once, after the last press.
    bool deleted = true;
    for (int i = 0; i < times && deleted; ++i)
        deleted = UIKeyboard::shared().deleteBackward();
    runLoop();
    return deleted;
}

bool ScreenDriver::pressReturn() {
    const bool pressed = UIKeyboard::shared().pressReturn();
    runLoop();
    return pressed;
}

bool ScreenDriver::pressKey(UIKeyboardKey key, bool shift) {
    const bool pressed = UIKeyboard::shared().pressKey(key, shift);
    runLoop();
    return pressed;
}

bool ScreenDriver::pressTab(bool backward) {
    const bool moved = UIKeyboard::shared().focusNextInput(backward);
    runLoop();
    return moved;
}

void ScreenDriver::hideKeyboard() {
    window_->endEditing(true);
    runLoop();
}

void ScreenDriver::shake() {
    UIApplication::shared().sendMotion(UIEventSubtype::motionShake);
    runLoop();
}

void ScreenDriver::drag(CGPoint from, CGPoint to, double duration) {
    runLoop();
    // With the default 0.3 seconds the clock moves 0.03 before each move. A drag from x = 100 to x
    // = 200 passes 110, 120 and so on, and the tenth move lands exactly on `to`, where the finger
    // lifts.
    constexpr int steps = 10;
    auto touch = window_->touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        clock_->advance(duration / steps);
        const double t = double(i) / steps;
        window_->touchMove(touch, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    window_->touchUp(touch);
    runLoop();
}

void ScreenDriver::scroll(UIScrollView& view, CGPoint distance, double duration) {
    // Works in window coordinates on the part of the view inside the window. With the middle at y
    // = 400 and a distance of 200, the finger goes from 500 up to 300. Keep the distance within
    // the visible size, or the drag starts outside that part.
    const CGRect visible = view.convert(view.bounds(), nullptr).intersection(window_->bounds());
    const CGPoint middle{visible.midX(), visible.midY()};
    // Start where the drag has room and move against the requested content motion.
    const CGPoint from{middle.x + distance.x / 2, middle.y + distance.y / 2};
    drag(from, {from.x - distance.x, from.y - distance.y}, duration);
}

void ScreenDriver::finishAnimations(double limit) {
    runLoop();
    // Moves in steps of 0.05 virtual seconds until no animation runs, interaction is allowed again
    // and no timer is pending. A timer that stays pending therefore uses up the whole `limit`,
    // about 100 steps for the default 5.
    for (double spent = 0; spent < limit; spent += 0.05) {
        if (!UIViewAnimation::hasRunningAnimations() &&
            !UIApplication::shared().isIgnoringInteractionEvents() && clock_->pendingTimers() == 0)
            break;
        advance(0.05);
    }
    runLoop();
}

bool ScreenDriver::deliverUniversalLink(const Foundation::URL& url) {
    const bool handled = UIApplication::shared().openUniversalLink(url);
    runLoop();
    return handled;
}

} // namespace UIKit
