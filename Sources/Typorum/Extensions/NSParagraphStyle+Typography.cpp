/*
 * Each builder copies the given style, changes the copy and returns it as a pointer to const.
 * Settings a builder does not touch carry over from the source, and the four set different
 * properties, so their results can be chained in any order.
 */
#include "Typorum/Extensions/NSParagraphStyle+Typography.h"

#include "UIKit/NSMutableParagraphStyle.h"

namespace Typorum {

using UIKit::CGFloat;
using UIKit::NSParagraphStyle;

std::shared_ptr<const NSParagraphStyle> styleWithLineSpacing(const NSParagraphStyle& style,
                                                             CGFloat lineSpacing) {
    auto copy = style.mutableCopy();
    copy->setLineSpacing(lineSpacing);
    return copy;
}

std::shared_ptr<const NSParagraphStyle> styleWithLineHeightMultiple(const NSParagraphStyle& style,
                                                                    CGFloat multiple) {
    auto copy = style.mutableCopy();
    copy->setLineHeightMultiple(multiple);
    return copy;
}

std::shared_ptr<const NSParagraphStyle> styleWithAlignment(const NSParagraphStyle& style,
                                                           UIKit::NSTextAlignment alignment) {
    auto copy = style.mutableCopy();
    copy->setAlignment(alignment);
    return copy;
}

std::shared_ptr<const NSParagraphStyle> styleWithLineHeight(const NSParagraphStyle& style, CGFloat lineHeight,
                                                            CGFloat indent, CGFloat spacing) {
    auto copy = style.mutableCopy();
    // Equal limits pin the height: with 24 for both, a small font cannot shrink the line and a
    // tall glyph cannot stretch it.
    copy->setMinimumLineHeight(lineHeight);
    copy->setMaximumLineHeight(lineHeight);
    // Zero stands for "not given", so this builder cannot reset a source's indent of 12 to 0.
    if (indent != 0)
        copy->setFirstLineHeadIndent(indent);
    if (spacing != 0)
        copy->setParagraphSpacing(spacing);
    return copy;
}

} // namespace Typorum
