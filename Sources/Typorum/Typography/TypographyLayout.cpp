/*
 * Resolves the paragraph style once in the constructor, then merges it with the font, kerning and
 * decoration into a fresh attribute set for each styling call. Plain and attributed text both go
 * through buildAttributes; the case conversion changes the characters themselves before the
 * attributes are applied. The baseline arithmetic is static, so an offset can be worked out before
 * a layout exists and then passed to the constructor.
 */
#include "Typorum/Typography/TypographyLayout.h"

#include "Typorum/Extensions/NSAttributedString+Typography.h"
#include "Typorum/Extensions/NSParagraphStyle+Typography.h"
#include "Typorum/Extensions/String+TextCase.h"
#include "UIKit/NSMutableParagraphStyle.h"
#include "UIKit/NSUnderlineStyle.h"
#include "UIKit/UIFont.h"

#include <cmath>

namespace Typorum {

using Key = UIKit::NSAttributedString::Key;

TypographyLayout::TypographyLayout(std::shared_ptr<UIKit::UIFont> font, CGFloat lineHeight,
                                   CGFloat baselineOffset, CGFloat kerning, CGFloat paragraphIndent,
                                   CGFloat paragraphSpacing, Typography::TextCase textCase,
                                   Typography::TextDecoration textDecoration)
    : font_(std::move(font)), lineHeight_(lineHeight), baselineOffset_(baselineOffset), kerning_(kerning),
      paragraphIndent_(paragraphIndent), paragraphSpacing_(paragraphSpacing), textCase_(textCase),
      textDecoration_(textDecoration),
      paragraphStyle_(styleWithLineHeight(*UIKit::NSParagraphStyle::defaultParagraphStyle(), lineHeight,
                                          paragraphIndent, paragraphSpacing)) {}

CGFloat TypographyLayout::lineHeightMultiple() const {
    // The font must be present and have a non-zero line height. A line height of 22 over a font
    // height of 20 gives 1.1.
    return lineHeight_ / font_->lineHeight();
}

bool TypographyLayout::needsStylingForSingleLine() const {
    return kerning_ != 0 || textCase_ != Typography::TextCase::none ||
           textDecoration_ != Typography::TextDecoration::none;
}

CGFloat TypographyLayout::baselineOffsetFor(CGFloat lineHeight, CGFloat descender, CGFloat leading,
                                            CGFloat capHeight, CGFloat scale) {
    // The descender counts by its size, since UIKit reports it as a negative number. With line
    // height 25, descender -4, leading 0, cap height 12 and scale 2, this is (25 - 8 - 12) / 4 * 2
    // = 2.5 pixels.
    const CGFloat raw = (lineHeight - 2 * (std::abs(descender) + leading) - capHeight) / 4 * scale;
    // Rounding up in pixels and dividing back lands on the grid: 2.5 becomes 3 pixels, or 1.5
    // points at scale 2. A line too tight for the font gives a negative value, which becomes 0.
    // The scale must be above zero.
    return std::max(std::ceil(raw) / scale, 0.0);
}

CGFloat TypographyLayout::baselineOffsetFor(CGFloat lineHeight, const UIKit::UIFont& font, CGFloat scale) {
    return baselineOffsetFor(lineHeight, font.descender(), font.leading(), font.capHeight(), scale);
}

TypographyLayout::Attributes TypographyLayout::buildAttributes(const Attributes& additionalAttributes,
                                                               const Typography::LineMode& lineMode) const {
    Attributes attributes = additionalAttributes;
    if (const auto* multi = lineMode.asMulti()) {
        // A new mutable style for each call keeps the alignment and break mode of one text out of
        // the shared paragraphStyle_.
        auto style = UIKit::NSMutableParagraphStyle::make();
        style->setParagraphStyle(*paragraphStyle_);
        style->setAlignment(multi->alignment);
        if (multi->lineBreakMode)
            style->setLineBreakMode(*multi->lineBreakMode);
        attributes[Key::paragraphStyle] = std::shared_ptr<const UIKit::NSParagraphStyle>(style);
        attributes[Key::baselineOffset] = baselineOffset_;
    }
    attributes[Key::font] = font_;
    // Zero kerning writes no key, so a kern value in additionalAttributes survives; the decoration
    // keys below behave the same way for none.
    if (kerning_ != 0)
        attributes[Key::kern] = kerning_;
    const auto single = static_cast<int64_t>(UIKit::NSUnderlineStyle::single);
    if (textDecoration_ == Typography::TextDecoration::strikethrough)
        attributes[Key::strikethroughStyle] = single;
    else if (textDecoration_ == Typography::TextDecoration::underline)
        attributes[Key::underlineStyle] = single;
    return attributes;
}

std::shared_ptr<UIKit::NSAttributedString>
TypographyLayout::styleText(const std::string& text, const Typography::LineMode& lineMode,
                            const Attributes& additionalAttributes) const {
    return UIKit::NSAttributedString::make(Typorum::textCase(text, textCase_),
                                           buildAttributes(additionalAttributes, lineMode));
}

std::shared_ptr<UIKit::NSAttributedString>
TypographyLayout::styleAttributedText(const UIKit::NSAttributedString& text,
                                      const Typography::LineMode& lineMode,
                                      const Attributes& additionalAttributes) const {
    const auto attributes = buildAttributes(additionalAttributes, lineMode);
    if (textCase_ == Typography::TextCase::none)
        return attributedString(text, attributes);
    return attributedString(*caseConverted(text, textCase_), attributes);
}

} // namespace Typorum
