#pragma once
// The base of everything that takes part in event handling: touches travel up the responder
// chain (view → superview → … → window) until someone handles them, and one responder per
// window can be first responder (the focused text field).

#include <memory>
#include <vector>

namespace UIKit {

class UITouch;
class UIEvent;
using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

class UIResponder : public std::enable_shared_from_this<UIResponder> {
public:
    virtual ~UIResponder() = default;

    // The next responder up the chain (a view's superview, or its owning controller later).
    virtual std::shared_ptr<UIResponder> next() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    virtual bool isFirstResponder() const;

    // The defaults forward to next(), as the platform does.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);

protected:
    UIResponder() = default;
    // Where first-responder status is recorded; views store it on their window.
    virtual bool storeFirstResponder(const std::shared_ptr<UIResponder>& /*responder*/) { return false; }
};

} // namespace UIKit
