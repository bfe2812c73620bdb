#pragma once
// Lays out an attributed string with Pango: wrapping at a width, a line limit with ellipsis
// truncation, the paragraph style's line heights (extra space goes above the text, as the
// platform does), kern, baseline offset and decoration; then measures or draws it. Layouts are
// cached by content, width and line limit, so measuring the same label again costs a lookup.
// Given the area the text is seen in, it lays out only what can show there: Pango's line
// breaking of a long unbroken text grows with the square of its length, so a text of megabytes
// would hold the main thread for minutes. Main thread only (Pango is not thread-safe).

#include "UIKit/CGRect.h"
#include "UIKit/NSAttributedString.h"

#include <memory>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace UIKit {

class TextLayout {
public:
    struct Options {
        CGFloat width = 0;     // 0 (or infinity): no wrapping
        int numberOfLines = 0; // 0: unlimited
        // The area the text is seen in (a label's window), or zero for the whole text. When given,
        // a long text is cut before layout a little past what `width` (unwrapped: this width) and
        // the line limit (none: this height) can show, an ellipsis marking the cut, and a text
        // without a line limit ends with an ellipsis where it passes this height.
        CGSize container = {};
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
    // The text as laid out: of a long text, what was kept of it, with the ellipsis marking the cut.
    std::string_view text() const;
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
    static std::shared_ptr<const TextLayout> cached(const NSAttributedString& text, const Options& options);

    PangoLayout* layout_ = nullptr;
    std::vector<Line> lines_;
    CGSize size_;
    bool truncated_ = false;
    // The text's end lies outside the options' container (or was dropped), so a cut there is unseen.
    bool endHidden_ = false;
    friend struct TextLayoutBuilder;
};

} // namespace UIKit
