#pragma once
// The row of tabs at the bottom of a tab bar controller: one slot per item with its image and
// title, the selected one in the tint colour (others in the unselected tint) over an optional
// selection indicator image; a tap selects through the owner's handler.

#include "UIKit/UITabBarAppearance.h"
#include "UIKit/UIView.h"

#include <functional>
#include <optional>
#include <vector>

namespace UIKit {

class UIImage;
class UIImageView;
class UITabBarItem;

class UITabBar : public UIView {
public:
    static constexpr CGFloat height = 49;

    // The proxy: values for tab bars entering a window afterwards that have none of their own.
    struct Appearance {
        std::shared_ptr<UIColor> tintColor, unselectedItemTintColor, barTintColor, backgroundColor;
        std::optional<UITabBarAppearance> standardAppearance, scrollEdgeAppearance;
    };
    static Appearance& appearance();

    using UIView::UIView;
    void build() override;

    const std::vector<std::shared_ptr<UITabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UITabBarItem>> items);
    std::shared_ptr<UITabBarItem> selectedItem() const { return selectedItem_; }
    void setSelectedItem(std::shared_ptr<UITabBarItem> item);

    std::shared_ptr<UIColor> unselectedItemTintColor() const { return unselectedItemTintColor_; }
    void setUnselectedItemTintColor(std::shared_ptr<UIColor> color);
    std::shared_ptr<UIColor> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::shared_ptr<UIColor> color);
    std::shared_ptr<UIImage> selectionIndicatorImage() const { return selectionIndicatorImage_; }
    void setSelectionIndicatorImage(std::shared_ptr<UIImage> image);
    std::shared_ptr<UIImage> backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<UIImage> image);
    std::shared_ptr<UIImage> shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<UIImage> image);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    std::optional<UITabBarAppearance> standardAppearance() const { return standardAppearance_; }
    void setStandardAppearance(std::optional<UITabBarAppearance> a) { standardAppearance_ = std::move(a); }
    std::optional<UITabBarAppearance> scrollEdgeAppearance() const { return scrollEdgeAppearance_; }
    void setScrollEdgeAppearance(std::optional<UITabBarAppearance> a) { scrollEdgeAppearance_ = std::move(a); }

    // The slot view of an item (the test driver taps it), or nullptr.
    std::shared_ptr<UIView> viewForItem(const UITabBarItem& item) const;
    void setSelectionHandler(std::function<void(const std::shared_ptr<UITabBarItem>&)> handler) {
        selectionHandler_ = std::move(handler);
    }

    void layoutSubviews() override;
    void didMoveToWindow() override;
    void tintColorDidChange() override;
    void draw(cairo_t* context, const CGRect& rect) override;

private:
    struct Slot {
        std::shared_ptr<UITabBarItem> item;
        std::shared_ptr<UIView> button;
        std::shared_ptr<UIImageView> image;
        std::shared_ptr<UIView> title;
    };
    void rebuildSlots();
    void updateSlots();

    std::vector<std::shared_ptr<UITabBarItem>> items_;
    std::shared_ptr<UITabBarItem> selectedItem_;
    std::vector<Slot> slots_;
    std::shared_ptr<UIImageView> indicator_;
    std::shared_ptr<UIColor> unselectedItemTintColor_, barTintColor_;
    std::shared_ptr<UIImage> selectionIndicatorImage_, backgroundImage_, shadowImage_;
    std::optional<UITabBarAppearance> standardAppearance_, scrollEdgeAppearance_;
    bool translucent_ = true;
    bool proxyApplied_ = false;
    std::function<void(const std::shared_ptr<UITabBarItem>&)> selectionHandler_;
};

} // namespace UIKit
