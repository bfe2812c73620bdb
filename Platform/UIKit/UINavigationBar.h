#pragma once
// The bar at the top of a navigation controller: the top item's title (or title view), the back
// button to the item below unless a left item replaces it or it is hidden, and the right items;
// its background, shadow and title attributes come from the appearance in effect (the item's,
// the bar's, the appearance proxy's as the bar entered its window, then the default), with the
// scroll-edge appearance while the content is scrolled to the top.

#include "UIKit/UINavigationBarAppearance.h"
#include "UIKit/UIView.h"

#include <functional>
#include <optional>
#include <vector>

namespace UIKit {

class UIButton;
class UILabel;
class UINavigationItem;

class UINavigationBar : public UIView {
public:
    static constexpr CGFloat height = 44;
    static constexpr CGFloat largeTitleHeight = 96;

    // The proxy: values for bars that enter a window afterwards and have none of their own.
    struct Appearance {
        std::optional<UINavigationBarAppearance> standardAppearance, scrollEdgeAppearance;
        std::shared_ptr<UIColor> tintColor, barTintColor;
        std::optional<NSAttributedString::Attributes> titleTextAttributes;
        std::optional<bool> isTranslucent;
    };
    static Appearance& appearance();

    using UIView::UIView;
    void build() override;

    // Bottom to top; the last is the top item, the one below it gives the back button.
    void setItems(std::vector<std::shared_ptr<UINavigationItem>> items);
    std::shared_ptr<UINavigationItem> topItem() const;
    std::shared_ptr<UINavigationItem> backItem() const;

    std::optional<UINavigationBarAppearance> standardAppearance() const { return standardAppearance_; }
    void setStandardAppearance(std::optional<UINavigationBarAppearance> appearance);
    std::optional<UINavigationBarAppearance> scrollEdgeAppearance() const { return scrollEdgeAppearance_; }
    void setScrollEdgeAppearance(std::optional<UINavigationBarAppearance> appearance);
    std::shared_ptr<UIColor> barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::shared_ptr<UIColor> color);
    std::optional<NSAttributedString::Attributes> titleTextAttributes() const { return titleTextAttributes_; }
    void setTitleTextAttributes(std::optional<NSAttributedString::Attributes> attributes);
    bool isTranslucent() const { return translucent_.value_or(true); }
    void setTranslucent(bool translucent);
    bool prefersLargeTitles() const { return prefersLargeTitles_; }
    void setPrefersLargeTitles(bool prefers);
    // Whether the content below is scrolled to its top edge (the scroll-edge appearance shows).
    bool isAtScrollEdge() const { return atScrollEdge_; }
    void setAtScrollEdge(bool atEdge);
    // The appearance drawn now.
    UINavigationBarAppearance effectiveAppearance() const;
    CGFloat barHeight() const;

    // The back button while it shows (tools and the test driver tap it), else nullptr.
    std::shared_ptr<UIButton> backButton() const;
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

    void layoutSubviews() override;
    void didMoveToWindow() override;
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

private:
    void itemsChanged();
    void applyAppearance();

    std::vector<std::shared_ptr<UINavigationItem>> items_;
    std::optional<UINavigationBarAppearance> standardAppearance_, scrollEdgeAppearance_;
    Appearance proxy_; // the proxy as it was when the bar last entered a window
    std::shared_ptr<UIColor> barTintColor_;
    std::optional<NSAttributedString::Attributes> titleTextAttributes_;
    std::optional<bool> translucent_;
    bool prefersLargeTitles_ = false;
    bool atScrollEdge_ = true;
    bool tintFromProxy_ = false;
    std::shared_ptr<UIView> backgroundView_, shadowView_;
    std::shared_ptr<UILabel> titleLabel_, largeTitleLabel_;
    std::shared_ptr<UIButton> backButton_;
    std::vector<std::shared_ptr<UIView>> itemViews_; // left then right, as shown
    std::shared_ptr<UIView> titleView_;
    std::function<void()> backAction_;
};

} // namespace UIKit
