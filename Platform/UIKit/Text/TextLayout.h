#pragma once
// Lays out an attributed string with Pango: wrapping at a width, a line limit with ellipsis
// truncation, the paragraph style's line heights (extra space goes above the text, as the
// platform does), kern, baseline offset and decoration; then measures or draws it. Layouts are
// cached by content, width and line limit, so measuring the same label again costs a lookup.
// Main thread only (Pango is not thread-safe).

#include "UIKit/CGRect.h"
#include "UIKit/NSAttributedString.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace UIKit {

class TextLayout {
public:
    struct Options {
        CGFloat width = 0;     // 0 (or infinity): no wrapping
        int numberOfLines = 0; // 0: unlimited
        bool operator==(const Options&) const = default;
    };

    // Runs without a font get `defaultFont`'s defaults (the system font at 12 points when absent),
    // runs without a colour are drawn black.
    static std::shared_ptr<const TextLayout> make(const NSAttributedString& text, const Options& options);

    // The used size in points: the widest line (plus the trailing kern) by the sum of line heights.
    CGSize size() const { return size_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Lines were dropped or an ellipsis was added.
    bool isTruncated() const { return truncated_; }
    CGFloat firstBaseline() const { return lines_.empty() ? 0 : lines_.front().baseline; }
    CGFloat lastBaseline() const { return lines_.empty() ? 0 : lines_.back().baseline; }

    // Draws with the top-left of the layout box at `origin` (in the context's current space).
    void draw(cairo_t* context, CGPoint origin) const;

    static void clearCache();
    static std::size_t cacheSize();

    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;
    ~TextLayout();

    struct Line {
        int index = 0; // line number in the Pango layout
        CGFloat x = 0; // left edge of the line's ink box origin (alignment applied)
        CGFloat baseline = 0;
    };
    TextLayout() = default;

private:
    PangoLayout* layout_ = nullptr;
    std::vector<Line> lines_;
    CGSize size_;
    bool truncated_ = false;
    friend struct TextLayoutBuilder;
};

} // namespace UIKit
