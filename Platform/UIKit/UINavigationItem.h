#pragma once
// What a controller shows in a navigation bar while it is on top: title or title view, left and
// right bar button items, and how the back button to it looks. Changes reach the bar at once.

#include "UIKit/UINavigationBarAppearance.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class UIBarButtonItem;
class UIView;

class UINavigationItem {
public:
    enum class LargeTitleDisplayMode { automatic, always, never };

    explicit UINavigationItem(std::optional<std::string> title = std::nullopt) : title_(std::move(title)) {}

    std::optional<std::string> title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    std::shared_ptr<UIView> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<UIView> view);

    std::shared_ptr<UIBarButtonItem> leftBarButtonItem() const;
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    const std::vector<std::shared_ptr<UIBarButtonItem>>& leftBarButtonItems() const { return leftItems_; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items);
    std::shared_ptr<UIBarButtonItem> rightBarButtonItem() const;
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    const std::vector<std::shared_ptr<UIBarButtonItem>>& rightBarButtonItems() const { return rightItems_; }
    void setRightBarButtonItems(std::vector<std::shared_ptr<UIBarButtonItem>> items);

    // How the back button of the next screen names this one (nullopt: this title, else "Back").
    std::optional<std::string> backButtonTitle() const { return backButtonTitle_; }
    void setBackButtonTitle(std::optional<std::string> title);
    std::shared_ptr<UIBarButtonItem> backBarButtonItem() const { return backBarButtonItem_; }
    void setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);
    LargeTitleDisplayMode largeTitleDisplayMode() const { return largeTitleDisplayMode_; }
    void setLargeTitleDisplayMode(LargeTitleDisplayMode mode);

    // Per-item appearances win over the bar's.
    const std::optional<UINavigationBarAppearance>& standardAppearance() const { return standardAppearance_; }
    void setStandardAppearance(std::optional<UINavigationBarAppearance> appearance);
    const std::optional<UINavigationBarAppearance>& scrollEdgeAppearance() const { return scrollEdgeAppearance_; }
    void setScrollEdgeAppearance(std::optional<UINavigationBarAppearance> appearance);

    // The bar showing this item listens here.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    void notify() const {
        if (changed_)
            changed_();
    }
    std::optional<std::string> title_;
    std::shared_ptr<UIView> titleView_;
    std::vector<std::shared_ptr<UIBarButtonItem>> leftItems_, rightItems_;
    std::optional<std::string> backButtonTitle_;
    std::shared_ptr<UIBarButtonItem> backBarButtonItem_;
    bool hidesBackButton_ = false;
    LargeTitleDisplayMode largeTitleDisplayMode_ = LargeTitleDisplayMode::automatic;
    std::optional<UINavigationBarAppearance> standardAppearance_, scrollEdgeAppearance_;
    std::function<void()> changed_;
};

} // namespace UIKit
