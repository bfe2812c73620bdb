#pragma once
// The notes editor: one full-screen text area under the client's title, with a placeholder
// while empty and a counter of the characters left above the keyboard. Done hands the text to
// the client and leaves; Back leaves without telling it. A note may hold at most 500 characters:
// an edit that would lengthen it past that is refused whole, while shortening is always allowed.

#include "UIKit/UITextViewDelegate.h"
#include "VantraCore/Modules/Base/VTBaseViewController.h"

#include <memory>
#include <string>

namespace Foundation {
struct Notification;
}
namespace Typorum {
class TypographyLabel;
class TypographyTextView;
} // namespace Typorum

namespace VantraCore {

class VTCommentsCoordinator;
class VTCommentsViewControllerDelegate;
class VTCommentsViewModel;

class VTCommentsViewController final : public VTBaseViewController, public UIKit::UITextViewDelegate {
public:
    // Create with UIKit::make.
    VTCommentsViewController(std::shared_ptr<VTCommentsViewModel> viewModel,
                             std::shared_ptr<VTCommentsCoordinator> coordinator);

    const std::shared_ptr<VTCommentsViewModel>& viewModel() const { return viewModel_; }
    // The client, held weakly.
    std::shared_ptr<VTCommentsViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTCommentsViewControllerDelegate>& delegate) {
        delegate_ = delegate;
    }

    const std::shared_ptr<Typorum::TypographyTextView>& notesTextView();
    const std::shared_ptr<Typorum::TypographyLabel>& keyBoardAccessoryLabel();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backButtonAction(UIKit::UIBarButtonItem& sender) override;

    bool shouldChangeTextIn(UIKit::UITextView& textView, Foundation::NSRange range,
                            const std::string& replacementText) override;
    void textViewDidChange(UIKit::UITextView& textView) override;

    // Done: the client hears the text, then the editor leaves.
    void rightBarButtonAction();
    // Keyboard will change frame or hide: the text's bottom inset follows the keyboard.
    void adjustForKeyboard(const Foundation::Notification& notification);

private:
    std::shared_ptr<VTCommentsViewController> sharedSelf();
    const std::shared_ptr<UIKit::UIView>& contentView();
    const std::shared_ptr<Typorum::TypographyLabel>& placeholderLabel();
    const std::shared_ptr<UIKit::UIView>& keyBoardAccessoryView();
    const std::shared_ptr<UIKit::UIBarButtonItem>& rightBarButtonItem();
    void buildUI();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceover();
    void updateKeyboardLabel(const std::string& characterLimit);
    std::string remainingCount(const std::string& text) const;
    // Pops the editor once: a second tap on Done or Back while it leaves does nothing.
    void leave();

    const std::shared_ptr<VTCommentsViewModel> viewModel_;
    const std::shared_ptr<VTCommentsCoordinator> coordinator_;
    std::weak_ptr<VTCommentsViewControllerDelegate> delegate_;
    std::shared_ptr<UIKit::UIView> contentView_;
    std::shared_ptr<Typorum::TypographyTextView> notesTextView_;
    std::shared_ptr<Typorum::TypographyLabel> placeholderLabel_;
    std::shared_ptr<UIKit::UIView> keyBoardAccessoryView_;
    std::shared_ptr<Typorum::TypographyLabel> keyBoardAccessoryLabel_;
    std::shared_ptr<UIKit::UIBarButtonItem> rightBarButtonItem_;
    bool isLeaving_ = false;
};

} // namespace VantraCore
