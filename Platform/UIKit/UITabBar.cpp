/*
 * Shows one slot per tab bar item and turns a tap on a slot into a call of the selection handler,
 * leaving the selection itself to the owner. setItems builds new slot views, while a changed item,
 * selection or tint goes through updateSlots, which refreshes the existing ones and asks for
 * layout and drawing. layoutSubviews then gives the slots equal widths and puts the indicator
 * image under the selected one. Values from the shared proxy are taken over once, when the bar
 * first enters a window.
 */
#include "UIKit/UITabBar.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITabBarItem.h"

#include <cairo.h>

namespace UIKit {

namespace {
constexpr CGFloat iconSize = 25;

// Tab images draw as shapes in the item colour unless they insist on their own colours.
std::shared_ptr<UIImage> asTemplate(const std::shared_ptr<UIImage>& image) {
    // Null passes through, and an image with an explicit rendering mode keeps it; only automatic
    // becomes a template.
    if (!image || image->renderingMode() != UIImageRenderingMode::automatic)
        return image;
    return image->withRenderingMode(UIImageRenderingMode::alwaysTemplate);
}
} // namespace

// One object shared by all bars. It is read when a bar first enters a window, so later changes to
// it do not reach that bar.
UITabBar::Appearance& UITabBar::appearance() {
    static Appearance proxy;
    return proxy;
}

void UITabBar::build() {
    UIView::build();
    setBackgroundColor(UIColor::make(0.97, 0.97, 0.97, 0.94));
    indicator_ = UIKit::make<UIImageView>();
    indicator_->setUserInteractionEnabled(false);
    addSubview(indicator_);
}

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items) {
    // Old items are detached first, since one that is dropped but still used elsewhere would go on
    // refreshing this bar. Items that stay get a handler again below.
    for (const auto& i : items_)
        i->setChangeHandler(nullptr);
    items_ = std::move(items);
    // A selected item missing from the new list is forgotten; no slot is marked until
    // setSelectedItem is called again.
    if (selectedItem_ && std::find(items_.begin(), items_.end(), selectedItem_) == items_.end())
        selectedItem_.reset();
    // The bar owns its items and they own the handler, so a shared pointer here would form a
    // cycle.
    std::weak_ptr<UITabBar> weak = std::static_pointer_cast<UITabBar>(sharedFromThis());
    for (const auto& i : items_)
        i->setChangeHandler([weak] {
            if (auto bar = weak.lock())
                bar->updateSlots();
        });
    rebuildSlots();
}

void UITabBar::setSelectedItem(std::shared_ptr<UITabBarItem> item) {
    // The item is not checked against items_. One that has no slot leaves every slot unselected.
    selectedItem_ = std::move(item);
    updateSlots();
}

void UITabBar::setUnselectedItemTintColor(std::shared_ptr<UIColor> color) {
    unselectedItemTintColor_ = std::move(color);
    updateSlots();
}
void UITabBar::setBarTintColor(std::shared_ptr<UIColor> color) {
    // Copied rather than moved, because the pointer is still tested and passed on below.
    barTintColor_ = color;
    if (color)
        setBackgroundColor(std::move(color));
}
void UITabBar::setSelectionIndicatorImage(std::shared_ptr<UIImage> image) {
    selectionIndicatorImage_ = std::move(image);
    setNeedsLayout();
}
void UITabBar::setBackgroundImage(std::shared_ptr<UIImage> image) {
    backgroundImage_ = std::move(image);
    setNeedsDisplay();
}
void UITabBar::setShadowImage(std::shared_ptr<UIImage> image) {
    shadowImage_ = std::move(image);
    setNeedsDisplay();
}

// Matches by identity, so an equal looking item that is not in this bar gives nullptr.
std::shared_ptr<UIView> UITabBar::viewForItem(const UITabBarItem& item) const {
    for (const auto& s : slots_)
        if (s.item.get() == &item)
            return s.button;
    return nullptr;
}

// Replaces all slot views. The old buttons must leave the view tree before slots_ is cleared,
// because the slots are what this class uses to find them.
void UITabBar::rebuildSlots() {
    for (auto& s : slots_)
        s.button->removeFromSuperview();
    slots_.clear();
    std::weak_ptr<UITabBar> weak = std::static_pointer_cast<UITabBar>(sharedFromThis());
    for (const auto& item : items_) {
        Slot s{item, UIKit::make<UIControl>(), UIKit::make<UIImageView>(), UIKit::make<UILabel>()};
        // Image and title lie on top of the button and must let touches through to it.
        s.image->setUserInteractionEnabled(false);
        s.title->setUserInteractionEnabled(false);
        s.button->addSubview(s.image);
        s.button->addSubview(s.title);
        std::weak_ptr<UITabBarItem> weakItem = item;
        static_cast<UIControl&>(*s.button)
            .addAction(
                [weak, weakItem] {
                    // Locking keeps bar and item alive during the handler. isEnabled is read at
                    // the moment of the tap, so disabling an item needs no new slot.
                    auto bar = weak.lock();
                    auto it = weakItem.lock();
                    if (bar && it && it->isEnabled() && bar->selectionHandler_)
                        bar->selectionHandler_(it);
                },
                UIControl::Event::touchUpInside);
        addSubview(s.button);
        slots_.push_back(std::move(s));
    }
    updateSlots();
}

// Copies the current state of each item into its slot. It is safe to repeat, as it creates no
// views and adds no actions.
void UITabBar::updateSlots() {
    const auto selectedTint = tintColor();
    const auto unselected = unselectedItemTintColor_ ? unselectedItemTintColor_ : UIColor::systemGray();
    for (auto& s : slots_) {
        const bool selected = s.item == selectedItem_;
        const auto color = selected ? selectedTint : unselected;
        // Without a selected image the normal one serves both states, and only the colour tells
        // them apart.
        auto image = selected && s.item->selectedImage() ? s.item->selectedImage() : s.item->image();
        s.image->setImage(asTemplate(image));
        s.image->setTintColor(color);
        s.image->setContentMode(UIViewContentMode::scaleAspectFit);
        auto& label = static_cast<UILabel&>(*s.title);
        label.setText(s.item->title());
        label.setFont(UIFont::systemFont(10, UIFont::Weight::medium));
        label.setTextColor(color);
        label.setTextAlignment(NSTextAlignment::center);
        s.button->setAccessibilityIdentifier(s.item->accessibilityIdentifier());
        // The title stands in as the spoken label when the item has none of its own.
        s.button->setAccessibilityLabel(s.item->accessibilityLabel() ? s.item->accessibilityLabel()
                                                                     : s.item->title());
        s.button->setAccessibilityTraits(selected ? UIAccessibilityTraits::button | UIAccessibilityTraits::selected
                                                  : UIAccessibilityTraits::button);
        static_cast<UIControl&>(*s.button).setSelected(selected);
    }
    // Layout is needed as well as drawing: gaining or losing a title moves the image, and a new
    // selection moves the indicator.
    setNeedsLayout();
    setNeedsDisplay();
}

void UITabBar::tintColorDidChange() {
    UIView::tintColorDidChange();
    updateSlots();
}

void UITabBar::didMoveToWindow() {
    UIView::didMoveToWindow();
    // The flag makes this a one time step, so moving the bar to another window does not apply the
    // proxy again. It is set before the setters below run.
    if (!window() || proxyApplied_)
        return;
    proxyApplied_ = true;
    const auto& proxy = appearance();
    if (proxy.tintColor && !hasOwnTintColor())
        setTintColor(proxy.tintColor);
    if (proxy.unselectedItemTintColor && !unselectedItemTintColor_)
        setUnselectedItemTintColor(proxy.unselectedItemTintColor);
    if (proxy.barTintColor && !barTintColor_)
        setBarTintColor(proxy.barTintColor);
    if (proxy.backgroundColor)
        setBackgroundColor(proxy.backgroundColor);
    if (!standardAppearance_)
        standardAppearance_ = proxy.standardAppearance;
    if (!scrollEdgeAppearance_)
        scrollEdgeAppearance_ = proxy.scrollEdgeAppearance;
}

void UITabBar::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().width();
    const std::size_t n = slots_.size();
    // A bar 400 wide with 5 items gets slots of 80. Without items the width is 0 and the division
    // is skipped.
    const CGFloat slot = n ? w / CGFloat(n) : 0;
    // Hidden by default and shown again only if the loop finds the selected slot and there is an
    // indicator image.
    indicator_->setHidden(true);
    for (std::size_t i = 0; i < n; ++i) {
        auto& s = slots_[i];
        // Uses the constant 49, not the height of the bounds, so in a bar made taller for the
        // bottom safe area the slots stay at the top.
        const CGRect frame{slot * CGFloat(i), 0, slot, height};
        s.button->setFrame(frame);
        const bool hasTitle = s.item->title() && !s.item->title()->empty();
        // With a title the image spans 5 to 30 and the title starts at 32; without one the image
        // is centred, starting at (49 - 25) / 2 = 12.
        const CGFloat imageTop = hasTitle ? 5 : (height - iconSize) / 2;
        s.image->setFrame({(slot - iconSize) / 2, imageTop, iconSize, iconSize});
        const CGSize t = s.title->intrinsicContentSize();
        s.title->setFrame({0, imageTop + iconSize + 2, slot, std::max<CGFloat>(0, t.height)});
        if (s.item == selectedItem_ && selectionIndicatorImage_) {
            const CGSize size = selectionIndicatorImage_->size();
            indicator_->setImage(selectionIndicatorImage_);
            // An image without a width is stretched over the slot; otherwise it keeps its own size
            // and starts at the slot's left edge.
            indicator_->setFrame({frame.minX(), 0, size.width > 0 ? size.width : slot, size.height});
            indicator_->setHidden(false);
        }
    }
    // Keeps the indicator behind the buttons, so it cannot cover icons and titles.
    sendSubviewToBack(indicator_);
}

void UITabBar::draw(cairo_t* context, const CGRect& rect) {
    UIView::draw(context, rect);
    if (backgroundImage_)
        backgroundImage_->draw(context, bounds(), tintColor());
    // Only an image that is set and has zero size counts here; with no image at all the line is
    // drawn.
    if (shadowImage_ && shadowImage_->size() == CGSize())
        return; // an empty shadow image removes the hairline
    // One device pixel expressed in points, for example a third of a point at scale 3.
    const double hairline = 1 / UIScreen::main().scale();
    cairo_set_source_rgba(context, 0, 0, 0, 0.3);
    cairo_rectangle(context, 0, 0, bounds().width(), hairline);
    cairo_fill(context);
}

} // namespace UIKit
