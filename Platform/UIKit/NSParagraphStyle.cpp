/*
 * Supplies the shared default style, the editable copy and the two ways of comparing styles by
 * content. Equality and description each list the fields by hand, so a new setting must be added
 * to both, or styles that differ in it would pass as the same.
 */
#include "UIKit/NSParagraphStyle.h"

#include "UIKit/NSMutableParagraphStyle.h"

#include <fmt/format.h>

namespace UIKit {

std::shared_ptr<const NSParagraphStyle> NSParagraphStyle::defaultParagraphStyle() {
    // Created on the first call and then shared by its callers, hence const.
    static const auto style = std::make_shared<const NSParagraphStyle>();
    return style;
}

std::shared_ptr<NSMutableParagraphStyle> NSParagraphStyle::mutableCopy() const {
    auto copy = std::make_shared<NSMutableParagraphStyle>();
    // Copies through the base class's assignment, so a new field comes along by itself.
    copy->setParagraphStyle(*this);
    return copy;
}

bool NSParagraphStyle::operator==(const NSParagraphStyle& o) const {
    return alignment_ == o.alignment_ && lineBreakMode_ == o.lineBreakMode_ &&
           lineSpacing_ == o.lineSpacing_ && paragraphSpacing_ == o.paragraphSpacing_ &&
           paragraphSpacingBefore_ == o.paragraphSpacingBefore_ &&
           firstLineHeadIndent_ == o.firstLineHeadIndent_ && headIndent_ == o.headIndent_ &&
           tailIndent_ == o.tailIndent_ && minimumLineHeight_ == o.minimumLineHeight_ &&
           maximumLineHeight_ == o.maximumLineHeight_ && lineHeightMultiple_ == o.lineHeightMultiple_;
}

std::string NSParagraphStyle::description() const {
    // The prefixes keep neighbouring numbers apart; the default style starts with "a4 b0", the
    // enum positions of natural and byWordWrapping.
    return fmt::format("a{} b{} ls{} ps{} pb{} fi{} hi{} ti{} min{} max{} m{}", static_cast<int>(alignment_),
                       static_cast<int>(lineBreakMode_), lineSpacing_, paragraphSpacing_,
                       paragraphSpacingBefore_, firstLineHeadIndent_, headIndent_, tailIndent_,
                       minimumLineHeight_, maximumLineHeight_, lineHeightMultiple_);
}

} // namespace UIKit
