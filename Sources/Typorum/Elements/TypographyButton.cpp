/*
 * Draws button titles in a typography while keeping the caller's own titles aside. The title
 * setters record their argument in sourceTitles_ under its state and then style it; a new layout,
 * alignment, line-break mode or control state leads to restyleText(), which picks a recorded title
 * and styles it for the state now shown. Styled results go to the UIButton setters by qualified
 * call, because the overrides here would record them as the caller's titles.
 */
#include "Typorum/Elements/TypographyButton.h"

#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"

namespace Typorum {

namespace {

unsigned key(UIKit::UIControl::State state) {
    return static_cast<unsigned>(state);
}

} // namespace

void TypographyButton::build() {
    UIButton::build();
    // The callback holds the button weakly, so the observation stored in the button does not keep
    // it alive. A notification that finds the button gone gets an empty lock() and does nothing.
    std::weak_ptr<UIView> weakSelf = sharedFromThis();
    // The token ends the observation when the button is destroyed.
    contentSizeObservation_ = Foundation::NotificationCenter::defaultCenter().addObserver(
        UIKit::UIContentSizeCategoryDidChangeNotification, nullptr, std::nullopt,
        [weakSelf](const Foundation::Notification&) {
            if (auto self = std::static_pointer_cast<TypographyButton>(weakSelf.lock()))
                self->adjustFonts();
        });
    setTitleColor(UIKit::UIColor::label(), State::normal);
    if (titleLabel())
        titleLabel()->setAdjustsFontForContentSizeCategory(true);
    // Until this runs there is no layout, and styleText() passes titles on as plain text.
    styleAtBuild();
}

void TypographyButton::setTextAlignment(UIKit::NSTextAlignment alignment) {
    if (alignment == textAlignment_)
        return;
    textAlignment_ = alignment;
    restyleText();
}

void TypographyButton::setLineBreakMode(UIKit::NSLineBreakMode mode) {
    if (mode == lineBreakMode_)
        return;
    lineBreakMode_ = mode;
    restyleText();
}

void TypographyButton::setTitle(std::optional<std::string> title, State state) {
    // A null title removes the record, so the next restyleText() in that state falls back to the
    // normal title.
    if (title)
        sourceTitles_[key(state)] = {title, nullptr};
    else
        sourceTitles_.erase(key(state));
    styleText(title, state);
}

void TypographyButton::setAttributedTitle(std::shared_ptr<UIKit::NSAttributedString> title, State state) {
    if (title)
        sourceTitles_[key(state)] = {std::nullopt, title};
    else
        sourceTitles_.erase(key(state));
    styleAttributedText(title, state);
}

std::optional<std::string> TypographyButton::currentTitle() const {
    if (auto plain = UIButton::currentTitle())
        return plain;
    if (auto attributed = currentAttributedTitle())
        return attributed->string();
    return std::nullopt;
}

void TypographyButton::setEnabled(bool enabled) {
    // The value is read back after the platform setter and compared with the old one, so setting
    // the current value again restyles nothing.
    const bool old = isEnabled();
    UIButton::setEnabled(enabled);
    if (isEnabled() != old)
        buttonStateDidChange();
}

void TypographyButton::setHighlighted(bool highlighted) {
    const bool old = isHighlighted();
    UIButton::setHighlighted(highlighted);
    if (isHighlighted() != old)
        buttonStateDidChange();
}

void TypographyButton::setSelected(bool selected) {
    const bool old = isSelected();
    UIButton::setSelected(selected);
    if (isSelected() != old)
        buttonStateDidChange();
}

void TypographyButton::applyFont(const std::shared_ptr<UIKit::UIFont>& font) {
    if (titleLabel())
        titleLabel()->setFont(font);
}

void TypographyButton::buttonStateDidChange() {
    setTitleColor(currentTitleColor(), state());
    restyleText();
}

Typography::LineMode TypographyButton::lineMode() const {
    return Typography::LineMode::multi(textAlignment_, lineBreakMode_);
}

void TypographyButton::styleText(const std::optional<std::string>& title, State state) {
    if (layout() && title) {
        // The plain title is cleared because currentTitle() asks for it first and could otherwise
        // report old text instead of the styled title.
        UIButton::setTitle(std::nullopt, state);
        UIButton::setAttributedTitle(layout()->styleText(*title, lineMode()), state);
    } else {
        // A null title also comes this way and clears both kinds of title for the state.
        UIButton::setAttributedTitle(nullptr, state);
        UIButton::setTitle(title, state);
    }
    invalidateIntrinsicContentSize();
}

void TypographyButton::styleAttributedText(const std::shared_ptr<UIKit::NSAttributedString>& title,
                                           State state) {
    if (layout() && title)
        UIButton::setAttributedTitle(layout()->styleAttributedText(*title, lineMode()), state);
    else
        UIButton::setAttributedTitle(title, state);
    invalidateIntrinsicContentSize();
}

void TypographyButton::restyleText() {
    // The shown state's own title, else the normal one (as the platform falls back).
    const State shown = state();
    // With only a normal title "Save" recorded and the button highlighted, the first lookup fails
    // and the second finds "Save". It is then styled into the platform button under highlighted,
    // while sourceTitles_ keeps its single entry.
    auto source = sourceTitles_.find(key(shown));
    if (source == sourceTitles_.end())
        source = sourceTitles_.find(key(State::normal));
    if (source == sourceTitles_.end())
        return;
    const SourceTitle title = source->second;
    if (title.attributedText)
        styleAttributedText(title.attributedText, shown);
    else
        styleText(title.text, shown);
}

} // namespace Typorum
