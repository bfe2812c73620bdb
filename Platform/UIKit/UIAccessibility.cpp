/*
 * Keeps process-wide accessibility state and flattens a view tree into a list of accessibility
 * elements. The post overloads build a record and hand it to record(), which appends it to one
 * list under postedMutex; reading and clearing that list take the same lock. The VoiceOver flag is
 * a separate atomic, so it needs no lock. elements() starts the recursive walk in collect().
 */
#include "UIKit/UIAccessibility.h"

#include "Foundation/Concurrency/Mutex.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIView.h"

#include <atomic>

namespace UIKit {

namespace {
std::atomic<bool> voiceOver{false};
Foundation::Mutex postedMutex;
// The reference must not outlive the caller's lock on postedMutex.
std::vector<UIAccessibility::PostedNotification>& posted() VT_REQUIRES(postedMutex) {
    static std::vector<UIAccessibility::PostedNotification> list;
    return list;
}
void record(UIAccessibility::PostedNotification n) {
    Foundation::MutexLock lock(postedMutex);
    posted().push_back(std::move(n));
}

void collect(const std::shared_ptr<UIView>& view, std::vector<std::shared_ptr<UIView>>& out) {
    if (!view || view->isHidden())
        return;
    if (view->isAccessibilityElement()) {
        out.push_back(view);
        return;
    }
    // A list that is present but empty still hides the subviews.
    if (auto ordered = view->accessibilityElements()) {
        for (const auto& e : *ordered) {
            // A container that lists itself is not an element, so collecting it again would
            // recurse without end.
            if (e == view)
                continue;
            collect(e, out);
        }
        return;
    }
    for (const auto& s : view->subviews())
        collect(s, out);
}
} // namespace

bool UIAccessibility::isVoiceOverRunning() {
    return voiceOver;
}
void UIAccessibility::setVoiceOverRunning(bool running) {
    voiceOver = running;
}
bool UIAccessibility::isBoldTextEnabled() {
    return UIScreen::main().traitCollection().legibilityWeight() == UILegibilityWeight::bold;
}

void UIAccessibility::post(Notification n) {
    record({n, {}, {}});
}
void UIAccessibility::post(Notification n, const std::string& announcement) {
    record({n, announcement, {}});
}
// The record holds the element weakly, so a posted notification does not keep its view alive.
void UIAccessibility::post(Notification n, const std::shared_ptr<UIView>& element) {
    record({n, {}, element});
}

std::vector<UIAccessibility::PostedNotification> UIAccessibility::postedNotifications() {
    Foundation::MutexLock lock(postedMutex);
    // Copies the list while locked, so the caller can read the result without the mutex.
    return posted();
}

void UIAccessibility::clearPostedNotifications() {
    Foundation::MutexLock lock(postedMutex);
    posted().clear();
}

std::vector<std::shared_ptr<UIView>> UIAccessibility::elements(const std::shared_ptr<UIView>& root) {
    std::vector<std::shared_ptr<UIView>> out;
    collect(root, out);
    return out;
}

} // namespace UIKit
