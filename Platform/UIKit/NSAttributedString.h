#pragma once
// Text with attributes on ranges (runs): font, colour, paragraph style, kern, baseline offset,
// underline and strikethrough. Lengths and ranges count UTF-16 units, as the platform does;
// the text is kept as UTF-16 so ranges are exact, and handed out as UTF-8.

#include "UIKit/NSRange.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace UIKit {

class UIColor;
class UIFont;
class NSParagraphStyle;
class NSMutableAttributedString;

class NSAttributedString : public std::enable_shared_from_this<NSAttributedString> {
public:
    struct Key {
        std::string rawValue;
        static const Key font, foregroundColor, backgroundColor, paragraphStyle, baselineOffset, kern,
            strikethroughStyle, underlineStyle, strikethroughColor, underlineColor, link;
        auto operator<=>(const Key&) const = default;
    };
    // Fonts, colours and paragraph styles compare by value, not identity.
    using Value = std::variant<std::shared_ptr<UIFont>, std::shared_ptr<UIColor>,
                               std::shared_ptr<const NSParagraphStyle>, double, int64_t, std::string>;
    using Attributes = std::map<Key, Value>;
    struct EnumerationOptions {
        bool reverse = false;
    };

    NSAttributedString() = default;
    explicit NSAttributedString(const std::string& string, Attributes attributes = {});
    virtual ~NSAttributedString() = default;
    static std::shared_ptr<NSAttributedString> make(const std::string& string, Attributes attributes = {});

    // UTF-8.
    std::string string() const;
    const std::u16string& utf16() const { return text_; }
    NSUInteger length() const { return text_.size(); }

    // The attributes at `location` (< length) and, when asked, the longest range they hold over.
    Attributes attributes(NSUInteger location, NSRange* effectiveRange = nullptr) const;
    std::optional<Value> attribute(const Key& key, NSUInteger location,
                                   NSRange* effectiveRange = nullptr) const;
    // Calls back once per run of identical attributes inside `range`, clipped to it.
    void enumerateAttributes(NSRange range, EnumerationOptions options,
                             const std::function<void(const Attributes&, NSRange, bool& stop)>& body) const;
    std::shared_ptr<NSAttributedString> attributedSubstring(NSRange range) const;
    std::shared_ptr<NSMutableAttributedString> mutableCopy() const;

    bool isEqual(const NSAttributedString& other) const;
    bool operator==(const NSAttributedString& other) const { return isEqual(other); }
    // Text and every run's attributes as one string: the key of caches that measure text.
    std::string contentKey() const;

    static bool sameValue(const Value& a, const Value& b);
    static bool sameAttributes(const Attributes& a, const Attributes& b);

protected:
    friend class NSMutableAttributedString;
    struct Run {
        NSUInteger length;
        Attributes attributes;
    };
    void checkRange(NSRange range, const char* operation) const;
    // Replaces the runs over `range` with `runs` (whose lengths sum to the new text's length).
    void replaceRuns(NSRange range, std::vector<Run> runs);
    std::vector<Run> runsIn(NSRange range) const;
    void coalesce();

    std::u16string text_;
    std::vector<Run> runs_;
};

} // namespace UIKit
