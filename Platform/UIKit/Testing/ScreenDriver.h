#pragma once
// The test driver for whole screens: hosts a root view controller in the window and adds what
// a person does with controllers: go back, pick a tab, tap an alert's action, type into the
// focused field, dismiss the keyboard, shake, scroll and drag, and let animations finish. URLs
// the app opens are recorded; universal links can be delivered as the host would.

#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIKeyInput.h"

#include "Foundation/URL.h"

namespace UIKit {

class RecordingURLOpener;
class UIAlertController;
class UINavigationController;
class UIScrollView;
class UIViewController;

class ScreenDriver : public TestDriver {
public:
    explicit ScreenDriver(std::shared_ptr<UIViewController> root = nullptr);
    ~ScreenDriver() override;

    void setRoot(std::shared_ptr<UIViewController> root);
    // The controller on top: what is presented, else the visible child.
    std::shared_ptr<UIViewController> visibleController() const;
    // The navigation controller holding the visible screen.
    std::shared_ptr<UINavigationController> visibleNavigationController() const;

    // Taps the visible navigation bar's back button; false when there is none.
    bool tapBack();
    // Taps a tab by position or by its item's accessibility identifier.
    bool selectTab(std::size_t index);
    bool selectTab(const std::string& accessibilityIdentifier);
    // The alert or action sheet showing, or nullptr.
    std::shared_ptr<UIAlertController> visibleAlert() const;
    // Taps the alert action with this title and lets the dismissal finish.
    bool tapAlertAction(const std::string& title);

    // Typing into the first responder (false when nothing takes text).
    bool type(const std::string& text);
    bool deleteBackward(int times = 1);
    bool pressReturn();
    // A hardware keyboard's editing key (arrows, Home/End, select all, copy, cut, paste, Delete).
    bool pressKey(UIKeyboardKey key, bool shift = false);
    // Tab (Shift+Tab with `backward`): the focus moves to the next (previous) text input.
    bool pressTab(bool backward = false);
    // Ends editing in the window: the keyboard goes down.
    void hideKeyboard();
    void shake();

    // Drags a finger across a view (window points), in steps over `duration` on the clock.
    void drag(CGPoint from, CGPoint to, double duration = 0.3);
    // Drags the scroll view's content by `distance` points (positive: content moves up/left).
    void scroll(UIScrollView& view, CGPoint distance, double duration = 0.3);

    // Advances the clock until no animation or transition runs (at most `limit` seconds).
    void finishAnimations(double limit = 5);

    bool deliverUniversalLink(const Foundation::URL& url);
    const std::shared_ptr<RecordingURLOpener>& urlOpener() const { return opener_; }

private:
    std::shared_ptr<RecordingURLOpener> opener_;
};

} // namespace UIKit
