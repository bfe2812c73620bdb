#pragma once
// A typography resolved for one trait collection: the scaled font, its line height, the baseline
// offset that centres the text in that line, and the unscaled kerning, paragraph values, case
// and decoration with a ready paragraph style. It turns plain or attributed text into attributed
// text with exactly those attributes. A snapshot: owners generate a new one when traits change.

#include "Typorum/Typography/Typography.h"
#include "UIKit/NSAttributedString.h"

#include <memory>

namespace UIKit {
class NSParagraphStyle;
class UIFont;
} // namespace UIKit

namespace Typorum {

class TypographyLayout {
public:
    using Attributes = UIKit::NSAttributedString::Attributes;

    TypographyLayout(std::shared_ptr<UIKit::UIFont> font, CGFloat lineHeight, CGFloat baselineOffset,
                     CGFloat kerning, CGFloat paragraphIndent, CGFloat paragraphSpacing,
                     Typography::TextCase textCase, Typography::TextDecoration textDecoration);

    const std::shared_ptr<UIKit::UIFont>& font() const { return font_; }
    CGFloat lineHeight() const { return lineHeight_; }
    CGFloat baselineOffset() const { return baselineOffset_; }
    CGFloat kerning() const { return kerning_; }
    CGFloat paragraphIndent() const { return paragraphIndent_; }
    CGFloat paragraphSpacing() const { return paragraphSpacing_; }
    Typography::TextCase textCase() const { return textCase_; }
    Typography::TextDecoration textDecoration() const { return textDecoration_; }
    const std::shared_ptr<const UIKit::NSParagraphStyle>& paragraphStyle() const { return paragraphStyle_; }

    // lineHeight ÷ the font's own line height.
    CGFloat lineHeightMultiple() const;
    // False only when kerning, case and decoration are all neutral: a one-line control can then
    // show its text without attributes.
    bool needsStylingForSingleLine() const;

    // The text converted by the case, with the layout's attributes over its whole length. The
    // layout's keys (font, kern, decoration, and in multi-line mode paragraph style and baseline
    // offset) replace the same keys of `additionalAttributes`.
    std::shared_ptr<UIKit::NSAttributedString> styleText(const std::string& text,
                                                         const Typography::LineMode& lineMode,
                                                         const Attributes& additionalAttributes = {}) const;
    // The text converted by the case (runs kept), with the layout's attributes laid under the
    // text's own: where both set a key, the text's run wins.
    std::shared_ptr<UIKit::NSAttributedString>
    styleAttributedText(const UIKit::NSAttributedString& text, const Typography::LineMode& lineMode,
                        const Attributes& additionalAttributes = {}) const;

    // The upward baseline shift on the pixel grid at `scale`, never negative:
    // ceil((lineHeight − 2 × (|descender| + leading) − capHeight) ÷ 4 × scale) ÷ scale.
    static CGFloat baselineOffsetFor(CGFloat lineHeight, CGFloat descender, CGFloat leading,
                                     CGFloat capHeight, CGFloat scale);
    static CGFloat baselineOffsetFor(CGFloat lineHeight, const UIKit::UIFont& font, CGFloat scale);

private:
    Attributes buildAttributes(const Attributes& additionalAttributes,
                               const Typography::LineMode& lineMode) const;

    std::shared_ptr<UIKit::UIFont> font_;
    CGFloat lineHeight_;
    CGFloat baselineOffset_;
    CGFloat kerning_;
    CGFloat paragraphIndent_;
    CGFloat paragraphSpacing_;
    Typography::TextCase textCase_;
    Typography::TextDecoration textDecoration_;
    std::shared_ptr<const UIKit::NSParagraphStyle> paragraphStyle_;
};

} // namespace Typorum
