#pragma once
// What the event editor screen reports when it closes, and to whom. The screen
// (EKEventEditViewController) saves or removes the event through its store and never dismisses
// itself.

#include <memory>

namespace EventKitUI {

class EKEventEditViewController;

enum class EKEventEditViewAction : int { canceled = 0, saved = 1, deleted = 2 };

class EKEventEditViewDelegate {
public:
    virtual ~EKEventEditViewDelegate() = default;
    virtual void eventEditViewController(const std::shared_ptr<EKEventEditViewController>& controller,
                                         EKEventEditViewAction action) = 0;
};

} // namespace EventKitUI
