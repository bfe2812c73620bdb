/*
 * Holds the single simulated screen and spreads changes to its traits. Each change takes a
 * snapshot of the old traits, applies the new values and passes the snapshot to
 * notifyTraitChange(), which compares the two. The snapshot has to come first, or no difference
 * would be found.
 */
#include "UIKit/UIScreen.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/Thread.h"
#include "UIKit/UIWindow.h"

namespace UIKit {

UIScreen& UIScreen::main() {
    static UIScreen screen;
    return screen;
}

// Announces nothing: an observer reached from here would ask for the screen being constructed.
UIScreen::UIScreen() {
    // Observers that call main() during construction would re-enter the initialization of its
    // static, which is undefined behaviour.
    applyDefaults();
}

void UIScreen::reset() {
    const UITraitCollection previous = traitCollection();
    applyDefaults();
    notifyTraitChange(previous);
}

void UIScreen::applyDefaults() {
    bounds_ = {0, 0, 390, 844};
    scale_ = 3;
    safeAreaInsets_ = {47, 0, 34, 0};
    traits_ = {};
    traits_.setPreferredContentSizeCategory(UIContentSizeCategory::large);
    traits_.setLegibilityWeight(UILegibilityWeight::regular);
    traits_.setUserInterfaceStyle(UIUserInterfaceStyle::light);
    traits_.setHorizontalSizeClass(UIUserInterfaceSizeClass::compact);
    traits_.setVerticalSizeClass(UIUserInterfaceSizeClass::regular);
    traits_.setAccessibilityContrast(UIAccessibilityContrast::normal);
}

UITraitCollection UIScreen::traitCollection() const {
    UITraitCollection t = traits_;
    // The scale is kept apart from the other traits and written in last, so a display scale passed
    // to setTraitCollection() does not show up here.
    t.setDisplayScale(scale_);
    return t;
}

void UIScreen::setScale(CGFloat scale) {
    Foundation::dispatchPreconditionOnMain();
    const UITraitCollection previous = traitCollection();
    scale_ = scale;
    notifyTraitChange(previous);
}

void UIScreen::setTraitCollection(const UITraitCollection& traits) {
    Foundation::dispatchPreconditionOnMain();
    const UITraitCollection previous = traitCollection();
    // Merges the new traits over the current ones, so traits left unspecified keep their value.
    // The setters below rely on this by passing a collection with a single trait set.
    traits_ = UITraitCollection({traits_, traits});
    notifyTraitChange(previous);
}

void UIScreen::setPreferredContentSizeCategory(UIContentSizeCategory category) {
    UITraitCollection t;
    t.setPreferredContentSizeCategory(category);
    setTraitCollection(t);
}

void UIScreen::setBoldTextEnabled(bool enabled) {
    UITraitCollection t;
    t.setLegibilityWeight(enabled ? UILegibilityWeight::bold : UILegibilityWeight::regular);
    setTraitCollection(t);
}

void UIScreen::notifyTraitChange(const UITraitCollection& previous) {
    // Setting values already in force stays silent, and so does a reset() that changes no trait.
    if (previous == traitCollection())
        return;
    // Windows hear first, so whoever observes the notification finds views that already know the
    // new traits.
    for (const auto& window : UIWindow::allWindows())
        window->traitCollectionDidChange({}, previous);
    // A change of scale or bold text alone does not post this.
    if (previous.preferredContentSizeCategory() != traits_.preferredContentSizeCategory())
        Foundation::NotificationCenter::defaultCenter().post(UIContentSizeCategoryDidChangeNotification);
}

} // namespace UIKit
