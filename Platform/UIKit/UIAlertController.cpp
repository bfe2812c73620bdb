/*
 * Builds, lays out and dismisses an alert or action sheet from a list of actions. Setters change
 * the stored model and call rebuild(), which does nothing until viewDidLoad() has made the card
 * and labels, then recreates the buttons and separators from scratch. viewWillLayoutSubviews()
 * gives them frames, relying on the order in which rebuild() filled buttons_ and separators_. A
 * button tap goes through tapped(), which accepts one action, dismisses the alert and runs the
 * handler afterwards.
 */
#include "UIKit/UIAlertController.h"

#include "OSLog/Logger.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace UIKit {

namespace {
const OSLog::Logger alertLog("UIKit", "alert");
constexpr CGFloat alertWidth = 270;
constexpr CGFloat buttonHeight = 44;
constexpr CGFloat sheetButtonHeight = 57;
constexpr CGFloat padding = 16;
constexpr CGFloat sheetMargin = 8;

std::shared_ptr<UIView> card() {
    auto v = UIView::make();
    v->setBackgroundColor(UIColor::make(0.96, 0.96, 0.96, 0.98));
    v->layer()->setCornerRadius(14);
    // Clipping makes the square-cornered buttons and separators follow the card's rounded corners.
    v->setClipsToBounds(true);
    return v;
}
} // namespace

UIAlertController::UIAlertController(std::optional<std::string> title, std::optional<std::string> message,
                                     Style preferredStyle)
    : message_(std::move(message)), style_(preferredStyle) {
    // The qualified call stores the title without a rebuild, as there are no views to fill yet.
    UIViewController::setTitle(std::move(title));
    // Keeps the presenting content visible behind the dimming view, which a plain full-screen
    // presentation would not.
    setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
    setModalTransitionStyle(UIModalTransitionStyle::crossDissolve);
}

std::shared_ptr<UIAlertController> UIAlertController::make(std::optional<std::string> title,
                                                           std::optional<std::string> message, Style preferredStyle) {
    return UIKit::make<UIAlertController>(std::move(title), std::move(message), preferredStyle);
}

void UIAlertController::setTitle(std::optional<std::string> title) {
    UIViewController::setTitle(std::move(title));
    rebuild();
}

void UIAlertController::setMessage(std::optional<std::string> message) {
    message_ = std::move(message);
    rebuild();
}

void UIAlertController::addAction(const std::shared_ptr<UIAlertAction>& action) {
    if (!action)
        return;
    // rebuild() moves a single cancel action and has room for one cancel card, so this check keeps
    // the list to at most one.
    if (action->style() == UIAlertAction::Style::cancel &&
        std::any_of(actions_.begin(), actions_.end(),
                    [](const auto& a) { return a->style() == UIAlertAction::Style::cancel; })) {
        alertLog.error("UIAlertController can only have one action with a style of UIAlertActionStyleCancel");
        return;
    }
    actions_.push_back(action);
    rebuild();
}

void UIAlertController::setPreferredAction(const std::shared_ptr<UIAlertAction>& action) {
    // The action has to be added first; one not in the list is ignored. Null passes and clears the
    // preference.
    if (action && std::find(actions_.begin(), actions_.end(), action) == actions_.end())
        return;
    preferredAction_ = action;
    rebuild();
}

// Compares titles exactly and returns the first match in display order. Before the view has loaded
// there are no buttons, so the result is nullptr.
std::shared_ptr<UIButton> UIAlertController::buttonForAction(const std::string& title) const {
    for (const auto& [action, button] : buttons_)
        if (action->title() == title)
            return button;
    return nullptr;
}

void UIAlertController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto root = view();
    root->setBackgroundColor(nullptr);
    // Added before the card, so the dimming lies beneath it.
    dimmingView_ = UIView::make(root->bounds());
    dimmingView_->setBackgroundColor(UIColor::make(0, 0, 0, 0.2));
    root->addSubview(dimmingView_);
    cardView_ = card();
    root->addSubview(cardView_);
    titleLabel_ = UIKit::make<UILabel>();
    messageLabel_ = UIKit::make<UILabel>();
    for (const auto& label : {titleLabel_, messageLabel_}) {
        label->setNumberOfLines(0);
        label->setTextAlignment(NSTextAlignment::center);
        cardView_->addSubview(label);
    }
    rebuild();
}

// Can run any number of times. Actions added before the view loads wait in actions_ and get their
// buttons from the call in viewDidLoad().
void UIAlertController::rebuild() {
    if (!cardView_)
        return;
    const bool sheet = style_ == Style::actionSheet;
    titleLabel_->setText(title());
    titleLabel_->setFont(sheet ? UIFont::systemFont(13, UIFont::Weight::semibold)
                               : UIFont::systemFont(17, UIFont::Weight::semibold));
    titleLabel_->setTextColor(sheet ? UIColor::secondaryLabel() : UIColor::label());
    messageLabel_->setText(message_);
    messageLabel_->setFont(UIFont::systemFont(13));
    messageLabel_->setTextColor(sheet ? UIColor::secondaryLabel() : UIColor::label());
    // The old views must leave their superview before the vectors are cleared; dropping the
    // pointers alone would leave them on the card.
    for (auto& [action, button] : buttons_)
        button->removeFromSuperview();
    for (auto& s : separators_)
        s->removeFromSuperview();
    buttons_.clear();
    separators_.clear();
    if (cancelCardView_)
        cancelCardView_->removeFromSuperview();
    // Without a reset, a sheet's former cancel card would still be given a frame at the next
    // layout.
    cancelCardView_.reset();

    // Alerts with two actions put cancel first (left); sheets and stacks put it last.
    auto ordered = actions_;
    auto cancel = std::find_if(ordered.begin(), ordered.end(),
                               [](const auto& a) { return a->style() == UIAlertAction::Style::cancel; });
    if (cancel != ordered.end()) {
        // Copied out first because erase() invalidates the iterator. In an alert, OK, Cancel
        // becomes Cancel, OK, while Cancel, A, B becomes A, B, Cancel.
        auto c = *cancel;
        ordered.erase(cancel);
        if (!sheet && ordered.size() == 1)
            ordered.insert(ordered.begin(), c);
        else
            ordered.push_back(c);
    }
    // With no preferred action, an alert emphasises cancel. This uses a local copy, so
    // preferredAction() still reports null.
    auto preferred = preferredAction_;
    if (!preferred && !sheet)
        for (const auto& a : actions_)
            if (a->style() == UIAlertAction::Style::cancel)
                preferred = a;
    // The alert owns the buttons and they own these closures, so a strong capture would be a cycle
    // that keeps the alert alive. sharedFromThis() needs the alert to be held by a shared_ptr, as
    // make() arranges.
    std::weak_ptr<UIAlertController> weak = std::static_pointer_cast<UIAlertController>(sharedFromThis());
    for (const auto& action : ordered) {
        auto button = UIButton::make(UIButton::ButtonType::system);
        button->setTitle(action->title(), UIControl::State::normal);
        const bool bold = action == preferred || (sheet && action->style() == UIAlertAction::Style::cancel);
        button->titleLabel()->setFont(UIFont::systemFont(sheet ? 20 : 17,
                                                         bold ? UIFont::Weight::semibold : UIFont::Weight::regular));
        if (action->style() == UIAlertAction::Style::destructive)
            button->setTitleColor(UIColor::systemRed(), UIControl::State::normal);
        // Read once per rebuild; tapped() checks the action's own flag again.
        button->setEnabled(action->isEnabled());
        std::weak_ptr<UIAlertAction> weakAction = action;
        button->addAction(
            [weak, weakAction] {
                auto alert = weak.lock();
                auto a = weakAction.lock();
                if (alert && a)
                    alert->tapped(a);
            },
            UIControl::Event::touchUpInside);
        // The sheet's cancel button gets no separator. separators_ therefore matches the buttons
        // on the main card, and can be one shorter than buttons_.
        if (sheet && action->style() == UIAlertAction::Style::cancel) {
            cancelCardView_ = card();
            cancelCardView_->setBackgroundColor(UIColor::white());
            view()->addSubview(cancelCardView_);
            cancelCardView_->addSubview(button);
        } else {
            auto separator = UIView::make();
            separator->setBackgroundColor(UIColor::make(0, 0, 0, 0.15));
            cardView_->addSubview(separator);
            separators_.push_back(separator);
            cardView_->addSubview(button);
        }
        buttons_.emplace_back(action, button);
    }
    // New views have no frames yet; the layout pass places them.
    view()->setNeedsLayout();
}

void UIAlertController::viewWillLayoutSubviews() {
    UIViewController::viewWillLayoutSubviews();
    auto root = view();
    const CGRect b = root->bounds();
    dimmingView_->setFrame(b);
    const bool sheet = style_ == Style::actionSheet;
    const CGFloat width = sheet ? b.width() - 2 * sheetMargin : alertWidth;
    const CGFloat textWidth = width - 2 * padding;
    CGFloat y = padding + 4;
    for (const auto& label : {titleLabel_, messageLabel_}) {
        if (!label->text()) {
            // A missing text takes no height and adds no gap, so the next label moves up into its
            // place.
            label->setFrame({padding, y, textWidth, 0});
            continue;
        }
        const CGFloat h = label->intrinsicContentHeight(textWidth);
        label->setFrame({padding, y, textWidth, h});
        y += h + 4;
    }
    // The last label already added 4, so this makes the space below the text equal to padding. A
    // lone title 20 high starts at 20, leaves y at 44, and the buttons begin at 56.
    y += padding - 4;
    if (!titleLabel_->text() && !messageLabel_->text())
        y = 0;
    const CGFloat rowHeight = sheet ? sheetButtonHeight : buttonHeight;
    // One device pixel: 0.5 points at a scale of 2.
    const CGFloat hairline = 1 / UIScreen::main().scale();
    std::size_t row = 0;
    // With the width of 270, two alert buttons take 135 each and share one row.
    const bool sideBySide = !sheet && buttons_.size() == 2;
    CGFloat cancelHeight = 0;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto& button = buttons_[i].second;
        if (button->superview() == cancelCardView_) {
            button->setFrame({0, 0, width, rowHeight});
            cancelHeight = rowHeight;
            continue;
        }
        // row counts just the main card's buttons, as the cancel button was skipped above;
        // indexing with i would go wrong if it came earlier.
        auto& separator = separators_[row];
        if (sideBySide) {
            const CGFloat half = width / 2;
            button->setFrame({half * CGFloat(i), y, half, rowHeight});
            // The first separator runs across the top of the row, the second stands between the
            // two buttons.
            separator->setFrame(i == 0 ? CGRect{0, y, width, hairline} : CGRect{half, y, hairline, rowHeight});
        } else {
            const CGFloat top = y + rowHeight * CGFloat(row);
            button->setFrame({0, top, width, rowHeight});
            separator->setFrame({0, top, width, hairline});
        }
        ++row;
    }
    const CGFloat rows = sideBySide ? 1 : CGFloat(row);
    const CGFloat height = y + rowHeight * rows;
    if (sheet) {
        const CGFloat bottom = b.height() - root->safeAreaInsets().bottom - sheetMargin;
        if (cancelCardView_)
            cancelCardView_->setFrame({sheetMargin, bottom - cancelHeight, width, cancelHeight});
        // Stacks upwards from the safe area. With a height of 800, an inset of 34 and two untitled
        // actions plus cancel, bottom is 758, the cancel card starts at 701, and the main card
        // (114 high) starts at 579.
        const CGFloat top = bottom - (cancelHeight > 0 ? cancelHeight + sheetMargin : 0) - height;
        cardView_->setFrame({sheetMargin, top, width, height});
    } else {
        cardView_->setFrame({(b.width() - width) / 2, (b.height() - height) / 2, width, height});
    }
}

void UIAlertController::tapped(const std::shared_ptr<UIAlertAction>& action) {
    if (handled_ || !action->isEnabled())
        return;
    // Set before the animated dismissal starts, so a second tap during it is ignored. It stays
    // set, so one alert object runs at most one handler.
    handled_ = true;
    // The handler runs once the alert is gone; the alert stays alive until then.
    auto self = sharedFromThis();
    dismiss(true, [self, action] {
        // An action without a handler simply closes the alert.
        if (action->handler())
            action->handler()(*action);
    });
}

} // namespace UIKit
