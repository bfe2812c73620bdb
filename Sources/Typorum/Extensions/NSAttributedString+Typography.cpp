/*
 * Lays base attributes under a string and converts its case, in both jobs walking the attribute
 * runs of the original while writing to a separate new string. Because the original stays
 * unchanged, its run ranges remain valid during the walk.
 */
#include "Typorum/Extensions/NSAttributedString+Typography.h"

#include "Foundation/String.h"
#include "Typorum/Extensions/String+TextCase.h"
#include "UIKit/NSMutableAttributedString.h"

#include <set>

namespace Typorum {

using UIKit::NSAttributedString;
using UIKit::NSRange;

namespace {

std::set<NSAttributedString::Key> keysOf(const NSAttributedString::Attributes& attributes) {
    std::set<NSAttributedString::Key> keys;
    for (const auto& entry : attributes)
        keys.insert(entry.first);
    return keys;
}

} // namespace

std::shared_ptr<NSAttributedString> attributedString(const NSAttributedString& text,
                                                     const NSAttributedString::Attributes& base) {
    auto result = UIKit::NSMutableAttributedString::make(text.string(), base);
    const NSRange whole{0, text.length()};
    const auto baseKeys = keysOf(base);
    text.enumerateAttributes(whole, {},
                             [&](const NSAttributedString::Attributes& attributes, NSRange range, bool&) {
                                 // Only the keys are compared, as the values may differ. If the
                                 // whole text carries an old font and paragraph style and the base
                                 // has just those two keys, adding the run would bring the old
                                 // font back, so it is skipped. With one more key, such as a
                                 // colour, the whole run goes on top, old font included.
                                 if (range == whole && keysOf(attributes) == baseKeys)
                                     return;
                                 result->addAttributes(attributes, range);
                             });
    return result;
}

std::shared_ptr<NSAttributedString> caseConverted(const NSAttributedString& text,
                                                  Typography::TextCase textCase) {
    auto copy = text.mutableCopy();
    // Runs are read from the original; `shift` moves them to where they now sit in the copy.
    int64_t shift = 0;
    text.enumerateAttributes(
        {0, text.length()}, {}, [&](const NSAttributedString::Attributes&, NSRange range, bool&) {
            const std::string converted =
                Typorum::textCase(text.attributedSubstring(range)->string(), textCase);
            copy->replaceCharacters(
                {static_cast<UIKit::NSUInteger>(static_cast<int64_t>(range.location) + shift), range.length},
                converted);
            // Lengths are counted in UTF-16 units, as ranges are. For a run "ß" at 0 followed by a
            // run at 1, upper case gives "SS", shift becomes 2 - 1 = 1, and the next run is
            // replaced at 2. The sum is signed because a conversion may also shorten a run.
            shift += static_cast<int64_t>(Foundation::String::utf16Count(converted)) -
                     static_cast<int64_t>(range.length);
        });
    return copy;
}

std::shared_ptr<NSAttributedString> textCase(const std::shared_ptr<NSAttributedString>& text,
                                             Typography::TextCase textCase) {
    if (textCase == Typography::TextCase::none || !text)
        return text;
    return caseConverted(*text, textCase);
}

} // namespace Typorum
