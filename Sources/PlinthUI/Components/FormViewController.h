#pragma once
// A base screen for forms: a scroll view over the whole root view with a content view inside,
// pinned between the root view's side margins with vertical breathing room; a tap outside a field
// ends editing, and the scroll view makes room for the keyboard. Subclasses add their fields to
// `contentView` and call one of the fit helpers to make the form fill the screen.

#include "PlinthUI/Components/KeyboardAvoidance.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/NSDirectionalEdgeInsets.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace UIKit {
class UIScrollView;
class UITapGestureRecognizer;
} // namespace UIKit

namespace PlinthUI {

class FormViewController : public UIKit::UIViewController {
public:
    static constexpr UIKit::CGFloat defaultVerticalSpacing = 16;

    FormViewController();
    ~FormViewController() override;

    const std::shared_ptr<UIKit::UIScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<UIKit::UIView>& contentView() const { return contentView_; }
    KeyboardAvoidance& keyboardAvoidance() { return *keyboardAvoidance_; }

    // (16, 0, 16, 0) by default.
    virtual UIKit::NSDirectionalEdgeInsets contentInsets() const;
    virtual std::shared_ptr<UIKit::UITapGestureRecognizer> tapOutsideGesture() const {
        return tapOutsideGesture_;
    }
    virtual void setTapOutsideGesture(std::shared_ptr<UIKit::UITapGestureRecognizer> gesture);
    virtual bool useTapOutsideRecognizer() const { return true; }
    // The scroll view, then the content view. Overrides that skip it lose the constraints, the
    // tap recogniser and the keyboard handling.
    virtual void configureSubviews();
    // Ends editing in the root view, forcing the first responder to resign.
    virtual void handleTapOutside();

    void viewDidLoad() override;
    void didTapOutside(UIKit::UITapGestureRecognizer* sender);

    // Content height ≥ the safe area's height less the vertical content insets; active, required.
    Constraint fitContentToScreen();
    // The same with relation equal at the given priority.
    Constraint
    compressContentToScreen(UIKit::UILayoutPriority priority = UIKit::UILayoutPriority::defaultHigh());

private:
    void configureScrollView();
    void configureContentView();

    const std::shared_ptr<UIKit::UIScrollView> scrollView_;
    const std::shared_ptr<UIKit::UIView> contentView_;
    std::shared_ptr<UIKit::UITapGestureRecognizer> tapOutsideGesture_;
    std::unique_ptr<KeyboardAvoidance> keyboardAvoidance_;
};

} // namespace PlinthUI
