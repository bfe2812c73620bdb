/*
 * Holds the data behind one tab and tells a single listener when it changes. The listener is a
 * plain callback, so the item needs no knowledge of the bar, and it runs inside the setter, before
 * that returns.
 */
#pragma once
// A tab's title and images (the selected image shows while its tab is selected), tag, badge and
// accessibility identifier. Changes reach the tab bar at once.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace UIKit {

class UIImage;

class UITabBarItem {
public:
    UITabBarItem() = default;
    static std::shared_ptr<UITabBarItem> make(std::optional<std::string> title, std::shared_ptr<UIImage> image,
                                              std::shared_ptr<UIImage> selectedImage);
    // Differs from the other factory only in the last argument: an int gives a tag, an image
    // pointer or nullptr a selected image.
    static std::shared_ptr<UITabBarItem> make(std::optional<std::string> title, std::shared_ptr<UIImage> image,
                                              int tag);

    std::optional<std::string> title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    std::shared_ptr<UIImage> image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image);
    std::shared_ptr<UIImage> selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<UIImage> image);
    int tag() const { return tag_; }
    // Does not notify, as the bar shows nothing that depends on the tag.
    void setTag(int tag) { tag_ = tag; }
    std::optional<std::string> badgeValue() const { return badgeValue_; }
    void setBadgeValue(std::optional<std::string> value);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier);
    std::optional<std::string> accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::optional<std::string> label);

    // The tab bar showing this item listens here.
    void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    // Does nothing while no handler is set, either before an item joins a bar or after the bar has
    // detached it with nullptr.
    void notify() const {
        if (changed_)
            changed_();
    }
    std::optional<std::string> title_;
    // With no selectedImage_ the bar uses image_ in both states.
    std::shared_ptr<UIImage> image_, selectedImage_;
    int tag_ = 0;
    std::optional<std::string> badgeValue_;
    bool enabled_ = true;
    std::string accessibilityIdentifier_;
    // Left unset, the bar reads out the title instead.
    std::optional<std::string> accessibilityLabel_;
    // Room for one handler only: setting another replaces it, so an item can keep just one bar up
    // to date.
    std::function<void()> changed_;
};

} // namespace UIKit
