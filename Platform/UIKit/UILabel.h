#pragma once
// A read-only text view: plain or attributed text, laid out and drawn through the Pango text
// engine, with a line limit, truncation and an intrinsic size measured from the text. The
// label's font, colour, alignment and line-break mode fill in what attributed text leaves out,
// and setting one later applies it to the whole string. Setters are virtual so styled labels can
// restyle what they are given.

#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLineBreakMode.h"
#include "UIKit/NSTextAlignment.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIView.h"

#include <optional>

namespace UIKit {

class TextLayout;

class UILabel : public UIView {
public:
    using UIView::UIView;
    void build() override;

    // nullopt and "" both clear the text.
    std::optional<std::string> text() const;
    virtual void setText(std::optional<std::string> text);
    std::shared_ptr<NSAttributedString> attributedText() const { return attributedText_; }
    virtual void setAttributedText(std::shared_ptr<NSAttributedString> text);

    std::shared_ptr<UIFont> font() const { return font_; }
    virtual void setFont(std::shared_ptr<UIFont> font);
    std::shared_ptr<UIColor> textColor() const { return textColor_; }
    virtual void setTextColor(std::shared_ptr<UIColor> color);
    NSTextAlignment textAlignment() const { return textAlignment_; }
    virtual void setTextAlignment(NSTextAlignment alignment);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    virtual void setLineBreakMode(NSLineBreakMode mode);
    int numberOfLines() const { return numberOfLines_; }
    virtual void setNumberOfLines(int lines);
    CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(CGFloat width);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool adjustsFontForContentSizeCategory() const { return adjustsFontForContentSizeCategory_; }
    void setAdjustsFontForContentSizeCategory(bool adjusts) { adjustsFontForContentSizeCategory_ = adjusts; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(CGFloat factor);

    // The text's size when laid out at `size.width` (0: unconstrained), rounded up to pixels.
    CGSize sizeThatFits(CGSize size) const override;
    CGSize intrinsicContentSize() const override;
    bool intrinsicHeightDependsOnWidth() const override { return numberOfLines_ != 1; }
    CGFloat intrinsicContentHeight(CGFloat forWidth) const override;
    // The layout the label draws: its text at the bounds width and its line limit.
    std::shared_ptr<const TextLayout> currentLayout() const;
    // The text is cut (ellipsis or dropped lines) at the current bounds.
    bool isTruncated() const;

    void draw(cairo_t* context, const CGRect& rect) override;
    void traitCollectionDidChange(const UITraitCollection& previous) override;

    bool isAccessibilityElement() const override;
    std::string accessibilityLabel() const override;
    UIAccessibilityTraits accessibilityTraits() const override;

private:
    // The string as drawn: the label's own settings under the text's attributes.
    std::shared_ptr<NSAttributedString> displayText(CGFloat width) const;
    std::shared_ptr<const TextLayout> layoutAt(CGFloat width) const;
    void applyToWholeString(const NSAttributedString::Key& key, NSAttributedString::Value value);
    void applyParagraphSetting();
    void textDidChange();

    std::shared_ptr<NSAttributedString> attributedText_;
    std::shared_ptr<UIFont> font_;
    std::shared_ptr<UIColor> textColor_;
    NSTextAlignment textAlignment_ = NSTextAlignment::natural;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byTruncatingTail;
    int numberOfLines_ = 1;
    CGFloat preferredMaxLayoutWidth_ = 0;
    CGFloat minimumScaleFactor_ = 0;
    bool enabled_ = true;
    bool adjustsFontForContentSizeCategory_ = false;
    bool adjustsFontSizeToFitWidth_ = false;
};

} // namespace UIKit
