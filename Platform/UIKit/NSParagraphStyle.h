/*
 * Holds the settings of a paragraph behind getters, with no public way to set them one by one. The
 * fields are protected so that the mutable subclass can write them, and a reader can take either
 * kind through the base type. Styles can be compared by content with operator== or description,
 * whichever object holds them.
 */
#pragma once
// Paragraph-level text settings: alignment, line breaking, line heights, spacing and indents.
// Immutable once shared; NSMutableParagraphStyle is the editable copy.

#include "UIKit/CGFloat.h"
#include "UIKit/NSLineBreakMode.h"
#include "UIKit/NSTextAlignment.h"

#include <memory>
#include <string>

namespace UIKit {

// Declared ahead because the subclass's header includes this one.
class NSMutableParagraphStyle;

class NSParagraphStyle {
public:
    NSParagraphStyle() = default;
    virtual ~NSParagraphStyle() = default;

    static std::shared_ptr<const NSParagraphStyle> defaultParagraphStyle();

    NSTextAlignment alignment() const { return alignment_; }
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    CGFloat lineSpacing() const { return lineSpacing_; }
    CGFloat paragraphSpacing() const { return paragraphSpacing_; }
    CGFloat paragraphSpacingBefore() const { return paragraphSpacingBefore_; }
    CGFloat firstLineHeadIndent() const { return firstLineHeadIndent_; }
    CGFloat headIndent() const { return headIndent_; }
    CGFloat tailIndent() const { return tailIndent_; }
    CGFloat minimumLineHeight() const { return minimumLineHeight_; }
    CGFloat maximumLineHeight() const { return maximumLineHeight_; }   // 0 = no limit
    CGFloat lineHeightMultiple() const { return lineHeightMultiple_; } // 0 = natural

    // The copy is separate: changing it leaves this style as it was.
    std::shared_ptr<NSMutableParagraphStyle> mutableCopy() const;
    bool operator==(const NSParagraphStyle& other) const;
    // Every setting, for caches keyed by content.
    std::string description() const;

protected:
    // These initial values are what defaultParagraphStyle returns and what a new mutable style
    // starts from.
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byWordWrapping;
    CGFloat lineSpacing_ = 0;
    CGFloat paragraphSpacing_ = 0;
    CGFloat paragraphSpacingBefore_ = 0;
    CGFloat firstLineHeadIndent_ = 0;
    CGFloat headIndent_ = 0;
    CGFloat tailIndent_ = 0;
    CGFloat minimumLineHeight_ = 0;
    // Test for 0 before using this as a limit: a plain minimum with 0 would flatten the line.
    CGFloat maximumLineHeight_ = 0;
    CGFloat lineHeightMultiple_ = 0;
};

} // namespace UIKit
