#pragma once
// Builders that derive a new paragraph style from an existing one; the receiver never changes.

#include "UIKit/CGFloat.h"
#include "UIKit/NSParagraphStyle.h"
#include "UIKit/NSTextAlignment.h"

#include <memory>

namespace Typorum {

std::shared_ptr<const UIKit::NSParagraphStyle> styleWithLineSpacing(const UIKit::NSParagraphStyle& style,
                                                                    UIKit::CGFloat lineSpacing);
std::shared_ptr<const UIKit::NSParagraphStyle>
styleWithLineHeightMultiple(const UIKit::NSParagraphStyle& style, UIKit::CGFloat multiple);
std::shared_ptr<const UIKit::NSParagraphStyle> styleWithAlignment(const UIKit::NSParagraphStyle& style,
                                                                  UIKit::NSTextAlignment alignment);
// Every line exactly `lineHeight` high; the indent and spacing are set only when not 0 (a zero
// keeps the receiver's own value).
std::shared_ptr<const UIKit::NSParagraphStyle> styleWithLineHeight(const UIKit::NSParagraphStyle& style,
                                                                   UIKit::CGFloat lineHeight,
                                                                   UIKit::CGFloat indent,
                                                                   UIKit::CGFloat spacing);

} // namespace Typorum
