#pragma once
// An alert or action sheet presented over the whole window: title, message and actions in the
// order added (two side by side with cancel on the left, more stacked; in a sheet the cancel
// action stands apart at the bottom). A tap dismisses the alert, then runs the action's handler.

#include "UIKit/UIAlertAction.h"
#include "UIKit/UIViewController.h"

namespace UIKit {

class UIButton;
class UILabel;

class UIAlertController : public UIViewController {
public:
    enum class Style { actionSheet, alert };

    UIAlertController(std::optional<std::string> title, std::optional<std::string> message, Style preferredStyle);
    static std::shared_ptr<UIAlertController> make(std::optional<std::string> title, std::optional<std::string> message,
                                                   Style preferredStyle);

    std::optional<std::string> message() const { return message_; }
    void setMessage(std::optional<std::string> message);
    void setTitle(std::optional<std::string> title) override;
    Style preferredStyle() const { return style_; }
    // A second cancel action is refused (logged), as the platform refuses it.
    void addAction(const std::shared_ptr<UIAlertAction>& action);
    const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }
    std::shared_ptr<UIAlertAction> preferredAction() const { return preferredAction_; }
    void setPreferredAction(const std::shared_ptr<UIAlertAction>& action);

    // The button showing an action (the test driver taps it), or nullptr.
    std::shared_ptr<UIButton> buttonForAction(const std::string& title) const;

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void rebuild();
    void tapped(const std::shared_ptr<UIAlertAction>& action);

    std::optional<std::string> message_;
    Style style_;
    std::vector<std::shared_ptr<UIAlertAction>> actions_;
    std::shared_ptr<UIAlertAction> preferredAction_;
    std::shared_ptr<UIView> dimmingView_, cardView_, cancelCardView_;
    std::shared_ptr<UILabel> titleLabel_, messageLabel_;
    std::vector<std::pair<std::shared_ptr<UIAlertAction>, std::shared_ptr<UIButton>>> buttons_;
    std::vector<std::shared_ptr<UIView>> separators_;
    bool handled_ = false;
};

} // namespace UIKit
