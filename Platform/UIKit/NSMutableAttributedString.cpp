/*
 * Edits an attributed string by keeping two things in step: the UTF-16 text in text_ and the
 * attribute runs that cover it. Text edits funnel into the replaceCharacters overload that takes
 * an attributed string, which swaps the text and then the runs for the same range. Attribute edits
 * leave the text alone: they take the runs of the range, change them and hand them back through
 * replaceRuns.
 */
#include "UIKit/NSMutableAttributedString.h"

namespace UIKit {

std::shared_ptr<NSMutableAttributedString> NSMutableAttributedString::make(const std::string& string,
                                                                           Attributes attributes) {
    return std::make_shared<NSMutableAttributedString>(string, std::move(attributes));
}

void NSMutableAttributedString::replaceCharacters(NSRange range, const std::string& string) {
    checkRange(range, "replaceCharacters");
    // Looked up before the text changes, while the old runs still match it. In an empty string
    // none of the tests below holds, so the new text starts without attributes.
    Attributes inherited;
    if (range.length > 0)
        inherited = attributes(range.location);
    else if (range.location > 0)
        inherited = attributes(range.location - 1);
    else if (!text_.empty())
        inherited = attributes(0);
    replaceCharacters(range, NSAttributedString(string, std::move(inherited)));
}

void NSMutableAttributedString::replaceCharacters(NSRange range, const NSAttributedString& string) {
    checkRange(range, "replaceCharacters");
    // Runs and text are both copied out before text_ is touched, so a string can be appended to
    // itself.
    auto inserted = string.runsIn({0, string.length()});
    const std::u16string insertedText = string.utf16();
    text_.replace(range.location, range.length, insertedText);
    replaceRuns(range, std::move(inserted));
}

void NSMutableAttributedString::insert(const NSAttributedString& string, NSUInteger location) {
    replaceCharacters({location, 0}, string);
}

void NSMutableAttributedString::append(const NSAttributedString& string) {
    replaceCharacters({length(), 0}, string);
}

void NSMutableAttributedString::deleteCharacters(NSRange range) {
    replaceCharacters(range, NSAttributedString());
}

void NSMutableAttributedString::setAttributedString(const NSAttributedString& string) {
    replaceCharacters({0, length()}, string);
}

void NSMutableAttributedString::setAttributes(const Attributes& attributes, NSRange range) {
    checkRange(range, "setAttributes");
    // A single run replaces whatever was there, so keys missing from `attributes` are lost, unlike
    // in addAttributes.
    replaceRuns(range, {{range.length, attributes}});
}

void NSMutableAttributedString::addAttribute(const Key& key, Value value, NSRange range) {
    addAttributes({{key, std::move(value)}}, range);
}

void NSMutableAttributedString::addAttributes(const Attributes& attributes, NSRange range) {
    checkRange(range, "addAttributes");
    // Each run keeps its other attributes; a key it already has takes the new value.
    auto runs = runsIn(range);
    for (auto& run : runs)
        for (const auto& [key, value] : attributes)
            run.attributes[key] = value;
    replaceRuns(range, std::move(runs));
}

void NSMutableAttributedString::removeAttribute(const Key& key, NSRange range) {
    checkRange(range, "removeAttribute");
    auto runs = runsIn(range);
    for (auto& run : runs)
        run.attributes.erase(key);
    replaceRuns(range, std::move(runs));
}

} // namespace UIKit
