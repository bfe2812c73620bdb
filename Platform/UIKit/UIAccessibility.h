#pragma once
// System accessibility state the app reads (VoiceOver running, Bold Text) and the
// notifications it posts, which are recorded so tests can check them. Also walks a view
// tree in accessibility order for the test driver.

#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UIView;

class UIAccessibility {
public:
    enum class Notification { screenChanged, layoutChanged, announcement, pageScrolled };
    struct PostedNotification {
        Notification notification;
        std::string announcement;
        std::weak_ptr<UIView> element;
    };

    static bool isVoiceOverRunning();
    // A setting here (there is no screen reader): tests and the desktop host switch it.
    static void setVoiceOverRunning(bool running);
    static bool isBoldTextEnabled();

    static void post(Notification notification);
    static void post(Notification notification, const std::string& announcement);
    static void post(Notification notification, const std::shared_ptr<UIView>& element);
    static std::vector<PostedNotification> postedNotifications();
    static void clearPostedNotifications();

    // The accessibility elements under `root` in reading order: an element hides its
    // subviews; a container's accessibilityElements replace its subviews' order; hidden views
    // and their subtrees are skipped.
    static std::vector<std::shared_ptr<UIView>> elements(const std::shared_ptr<UIView>& root);
};

} // namespace UIKit
