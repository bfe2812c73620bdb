#pragma once
// The one phone screen the app runs on: 390 × 844 points at scale 3 (2 on request), with a
// notch and home indicator that inset the safe area by 47 at the top and 34 at the bottom.
// Its trait collection is the environment every window starts from; tests change it here.

#include "Foundation/Notification.h"
#include "UIKit/CGRect.h"
#include "UIKit/UIEdgeInsets.h"
#include "UIKit/UITraitCollection.h"

namespace UIKit {

// Posted on the main thread, with no object, after the screen's content size category changed
// (and after the views heard of the trait change).
inline const Foundation::Notification::Name UIContentSizeCategoryDidChangeNotification{
    "UIContentSizeCategoryDidChangeNotification"};

class UIScreen {
public:
    static UIScreen& main();

    CGRect bounds() const { return bounds_; }
    CGFloat scale() const { return scale_; }
    CGFloat nativeScale() const { return scale_; }
    UIEdgeInsets safeAreaInsets() const { return safeAreaInsets_; }
    // The screen's traits with its scale filled in.
    UITraitCollection traitCollection() const;

    // Main thread. Changing traits notifies every window's views (traitCollectionDidChange).
    void setScale(CGFloat scale);
    void setTraitCollection(const UITraitCollection& traits);
    void setPreferredContentSizeCategory(UIContentSizeCategory category);
    void setBoldTextEnabled(bool enabled);
    // Puts back the default size, scale, insets and traits (tests).
    void reset();

private:
    UIScreen();
    void applyDefaults();
    void notifyTraitChange(const UITraitCollection& previous);

    CGRect bounds_;
    CGFloat scale_ = 3;
    UIEdgeInsets safeAreaInsets_;
    UITraitCollection traits_;
};

} // namespace UIKit
