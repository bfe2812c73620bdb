#pragma once
// The editable attributed string: replace text, set/add/remove attributes on ranges, append.

#include "UIKit/NSAttributedString.h"

namespace UIKit {

class NSMutableAttributedString : public NSAttributedString {
public:
    using NSAttributedString::NSAttributedString;
    static std::shared_ptr<NSMutableAttributedString> make(const std::string& string = {},
                                                           Attributes attributes = {});

    // New text takes the attributes of the first replaced character (of the one before it for an
    // empty range; of the first character when inserting at 0).
    void replaceCharacters(NSRange range, const std::string& string);
    void replaceCharacters(NSRange range, const NSAttributedString& string);
    void insert(const NSAttributedString& string, NSUInteger location);
    void append(const NSAttributedString& string);
    void deleteCharacters(NSRange range);
    void setAttributedString(const NSAttributedString& string);

    void setAttributes(const Attributes& attributes, NSRange range);
    void addAttribute(const Key& key, Value value, NSRange range);
    void addAttributes(const Attributes& attributes, NSRange range);
    void removeAttribute(const Key& key, NSRange range);
};

} // namespace UIKit
