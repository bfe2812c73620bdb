/*
 * Opens the protected fields of the paragraph style for writing, one plain setter per setting.
 * Values are stored as given, without range checks or clamping.
 */
#pragma once
// The editable paragraph style: built, adjusted, then stored in an attributed string.

#include "UIKit/NSParagraphStyle.h"

namespace UIKit {

class NSMutableParagraphStyle : public NSParagraphStyle {
public:
    NSMutableParagraphStyle() = default;
    // The result also converts to a shared pointer to the read-only base. Both then point to one
    // object, so a later setter call shows through each holder; take a mutableCopy first when the
    // style is already in use.
    static std::shared_ptr<NSMutableParagraphStyle> make() {
        return std::make_shared<NSMutableParagraphStyle>();
    }

    void setAlignment(NSTextAlignment v) { alignment_ = v; }
    void setLineBreakMode(NSLineBreakMode v) { lineBreakMode_ = v; }
    void setLineSpacing(CGFloat v) { lineSpacing_ = v; }
    void setParagraphSpacing(CGFloat v) { paragraphSpacing_ = v; }
    void setParagraphSpacingBefore(CGFloat v) { paragraphSpacingBefore_ = v; }
    void setFirstLineHeadIndent(CGFloat v) { firstLineHeadIndent_ = v; }
    void setHeadIndent(CGFloat v) { headIndent_ = v; }
    void setTailIndent(CGFloat v) { tailIndent_ = v; }
    void setMinimumLineHeight(CGFloat v) { minimumLineHeight_ = v; }
    void setMaximumLineHeight(CGFloat v) { maximumLineHeight_ = v; }
    void setLineHeightMultiple(CGFloat v) { lineHeightMultiple_ = v; }
    // Copies every setting of `other`.
    void setParagraphStyle(const NSParagraphStyle& other) { static_cast<NSParagraphStyle&>(*this) = other; }
};

} // namespace UIKit
