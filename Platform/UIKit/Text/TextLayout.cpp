/*
 * Turns an attributed string into a measured Pango layout that can be drawn many times. A request
 * first decides how much of the text is worth laying out, cutting a long one at a guess of what
 * its container shows, then looks the result up in a shared cache by content and options. On a
 * miss, the text becomes UTF-8, its runs become Pango attributes and its paragraph style becomes
 * layout settings. The lines are then walked once to place baselines and add up the size. That
 * order matters, because reading lines makes Pango lay out with whatever has been set by then. The
 * mutex guards the cache alone, not the Pango work.
 */
#include "UIKit/Text/TextLayout.h"

#include "CoreText/FontLibrary.h"
#include "Foundation/Concurrency/Mutex.h"
#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/NSParagraphStyle.h"
#include "UIKit/NSUnderlineStyle.h"
#include "UIKit/Text/UTF16.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <list>
#include <pango/pangocairo.h>
#include <unordered_map>

namespace UIKit {

namespace {

// Counts layouts, not bytes; past it the least recently used one is dropped.
constexpr std::size_t cacheCapacity = 4096;
// Texts up to this many UTF-16 units are laid out whole: they cost Pango little.
constexpr NSUInteger neverCutLength = 1024;
// How often a cut that shows is moved on, doubling what is kept each time.
constexpr int maximumGrowth = 4;

using Key = NSAttributedString::Key;

// Maps 0 to 1 onto Pango's 16-bit channels, clamping first so that the cast cannot wrap: 0.5 gives
// 32768 and 1.2 gives 65535.
guint16 channel(CGFloat value) {
    return static_cast<guint16>(std::lround(std::clamp(value, 0.0, 1.0) * 65535));
}

// Takes a half-open range of UTF-8 byte offsets, not UTF-16 ones. The list takes ownership of the
// attribute, so callers must not free it or insert it twice.
void insert(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end) {
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

// A null colour becomes opaque black. `makeAlpha` is null for underline and strikethrough colours,
// for which Pango has no alpha attribute. Alpha is kept at 1 or more because Pango's renderer
// reads 0 as "not set" and would paint a fully transparent colour opaque.
void insertColor(PangoAttrList* list, const std::shared_ptr<UIColor>& color, std::size_t start,
                 std::size_t end, PangoAttribute* (*make)(guint16, guint16, guint16),
                 PangoAttribute* (*makeAlpha)(guint16)) {
    const CGColor rgba = color ? color->cgColor() : CGColor{0, 0, 0, 1};
    insert(list, make(channel(rgba.red), channel(rgba.green), channel(rgba.blue)), start, end);
    if (makeAlpha)
        insert(list, makeAlpha(std::max<guint16>(channel(rgba.alpha), 1)), start, end);
}

// Gives null both for a missing key and for a value of another type, so callers need only one
// check. The pointer refers into `attributes` and lasts no longer than that dictionary's entry.
template <typename T>
const T* find(const NSAttributedString::Attributes& attributes, const NSAttributedString::Key& key) {
    const auto it = attributes.find(key);
    return it == attributes.end() ? nullptr : std::get_if<T>(&it->second);
}

// Accepts a number stored as a double or as an integer. Anything else, a missing key included,
// reads as 0, which callers treat as "attribute not set".
CGFloat number(const NSAttributedString::Attributes& attributes, const NSAttributedString::Key& key) {
    if (const auto* d = find<double>(attributes, key))
        return *d;
    if (const auto* i = find<int64_t>(attributes, key))
        return static_cast<CGFloat>(*i);
    return 0;
}

// Pango shapes the rest of a run again for each line it breaks inside it, so a long unbroken
// run costs the square of its length. Cut into pieces of about 64 bytes (by an attribute that
// changes nothing), each line costs its own length. A piece never begins with a character that
// belongs to the one before it (a mark, a joiner's next character, a modifier or a flag's half).
void splitLongRuns(PangoAttrList* list, const std::string& utf8) {
    constexpr std::size_t piece = 64;
    // Shorter texts cost little and keep their shaping whole.
    if (utf8.size() <= 16 * piece)
        return;
    // `start` is where the current piece begins and `at` is the candidate for its end; both are
    // byte offsets.
    std::size_t start = 0;
    for (std::size_t at = piece; at < utf8.size();) {
        // A byte of the form 10xxxxxx is inside a character. Landing on the second byte of a
        // three-byte character moves the cut two bytes on, to the next character.
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) {
            ++at;
            continue;
        }
        // `at` is now on a character's first byte and at least 64 bytes in, so decoding here and
        // stepping back one character both stay inside the text.
        const gunichar c = g_utf8_get_char(utf8.data() + at);
        const gunichar before = g_utf8_get_char(g_utf8_find_prev_char(utf8.data(), utf8.data() + at));
        // Either half of a flag refuses the cut, since the test cannot tell first from second. A
        // long row of flags therefore stays in one piece.
        if (g_unichar_ismark(c) || c == 0x200D || before == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
            (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0x1F1E6 && c <= 0x1F1FF) ||
            (c >= 0xE0020 && c <= 0xE007F)) {
            ++at;
            continue;
        }
        // Plain insertion keeps equal neighbouring attributes apart; `pango_attr_list_change`
        // would merge them and undo the split.
        insert(list, pango_attr_fallback_new(TRUE), start, at);
        start = at;
        at += piece;
    }
    // The rest after the last cut. `start` was below the text's size when it was set, so this
    // range is not empty.
    insert(list, pango_attr_fallback_new(TRUE), start, utf8.size());
}

// Turns the runs into Pango attributes; returns the kern of the last character.
CGFloat applyAttributes(PangoLayout* layout, const NSAttributedString& text, const std::string& utf8,
                        const std::vector<std::size_t>& bytes) {
    static const auto defaultFont = UIFont::systemFont(12);
    PangoAttrList* list = pango_attr_list_new();
    CGFloat trailingKern = 0;
    using Key = NSAttributedString::Key;
    // Every range is turned into byte offsets before use, as Pango counts in UTF-8.
    text.enumerateAttributes({0, text.length()}, {}, [&](const auto& attributes, NSRange range, bool&) {
        // `bytes` is indexed by UTF-16 offset and needs an entry for the text's length too,
        // because the last run's end is looked up here. For "aé€" the offsets 0, 1, 2, 3 map to
        // bytes 0, 1, 3, 6.
        const std::size_t start = bytes[range.location], end = bytes[range.max()];
        const auto* font = find<std::shared_ptr<UIFont>>(attributes, Key::font);
        const auto& useFont = font && *font ? *font : defaultFont;
        insert(list, pango_attr_font_desc_new(useFont->pangoDescription()), start, end);
        const auto* color = find<std::shared_ptr<UIColor>>(attributes, Key::foregroundColor);
        insertColor(list, color ? *color : nullptr, start, end, pango_attr_foreground_new,
                    pango_attr_foreground_alpha_new);
        // The null check matters: `insertColor` would paint a null background solid black.
        if (const auto* background = find<std::shared_ptr<UIColor>>(attributes, Key::backgroundColor);
            background && *background)
            insertColor(list, *background, start, end, pango_attr_background_new,
                        pango_attr_background_alpha_new);
        // Points become Pango units by `PANGO_SCALE` (1024), so a kern of 1.5 is stored as 1536. A
        // negative kern tightens the text.
        const CGFloat kern = number(attributes, Key::kern);
        if (kern != 0)
            insert(list, pango_attr_letter_spacing_new(static_cast<int>(std::lround(kern * PANGO_SCALE))),
                   start, end);
        // Assigned for a kern of 0 as well; otherwise an earlier run's kern would be reported for
        // a last run that has none.
        trailingKern = kern;
        if (const CGFloat offset = number(attributes, Key::baselineOffset); offset != 0)
            insert(list, pango_attr_rise_new(static_cast<int>(std::lround(offset * PANGO_SCALE))), start,
                   end);
        // Only the low four bits choose between double and single. Any other nonzero value,
        // including one with bits set only above those four, draws a single line.
        if (const auto underline = static_cast<int64_t>(number(attributes, Key::underlineStyle));
            underline != 0) {
            const bool isDouble = (underline & 0xF) == static_cast<int64_t>(NSUnderlineStyle::double_);
            insert(list, pango_attr_underline_new(isDouble ? PANGO_UNDERLINE_DOUBLE : PANGO_UNDERLINE_SINGLE),
                   start, end);
            // Without a colour of its own, the line takes the text's colour.
            if (const auto* c = find<std::shared_ptr<UIColor>>(attributes, Key::underlineColor); c && *c)
                insertColor(list, *c, start, end, pango_attr_underline_color_new, nullptr);
        }
        if (number(attributes, Key::strikethroughStyle) != 0) {
            insert(list, pango_attr_strikethrough_new(TRUE), start, end);
            if (const auto* c = find<std::shared_ptr<UIColor>>(attributes, Key::strikethroughColor); c && *c)
                insertColor(list, *c, start, end, pango_attr_strikethrough_color_new, nullptr);
        }
    });
    splitLongRuns(list, utf8);
    // The layout takes its own reference to the list, so the one held here is released right
    // after. Insert everything before this call, as the layout is not told of later changes to the
    // list.
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
    return trailingKern;
}

// For the other modes a line limit adds no ellipsis; `layoutLines` simply stops at the limit.
bool truncates(NSLineBreakMode mode) {
    return mode == NSLineBreakMode::byTruncatingHead || mode == NSLineBreakMode::byTruncatingTail ||
           mode == NSLineBreakMode::byTruncatingMiddle;
}

// Head and middle truncation show the text's end.
bool showsEnd(NSLineBreakMode mode) {
    return mode == NSLineBreakMode::byTruncatingHead || mode == NSLineBreakMode::byTruncatingMiddle;
}

// Zero, negative, infinite and NaN widths all mean no wrapping. This also keeps an infinite width
// out of the integer conversion in `applyParagraphStyle`.
bool wraps(const TextLayout::Options& options) {
    return options.width > 0 && std::isfinite(options.width);
}

bool hasContainer(const TextLayout::Options& options) {
    return options.container.width > 0 && options.container.height > 0;
}

// The style on the first character governs the whole text; styles on later runs are not consulted
// here. Empty text, a missing style or a null one gives the default.
std::shared_ptr<const NSParagraphStyle> paragraphStyleOf(const NSAttributedString& text) {
    if (text.length() > 0)
        if (auto value = text.attribute(Key::paragraphStyle, 0))
            if (auto* p = std::get_if<std::shared_ptr<const NSParagraphStyle>>(&*value); p && *p)
                return *p;
    return NSParagraphStyle::defaultParagraphStyle();
}

void applyParagraphStyle(PangoLayout* layout, const NSParagraphStyle& style,
                         const TextLayout::Options& options) {
    const bool constrained = wraps(options);
    if (constrained)
        pango_layout_set_width(layout, static_cast<int>(options.width * PANGO_SCALE));
    // Word wrapping still breaks inside a word that is wider than the line.
    pango_layout_set_wrap(layout, style.lineBreakMode() == NSLineBreakMode::byCharWrapping
                                      ? PANGO_WRAP_CHAR
                                      : PANGO_WRAP_WORD_CHAR);
    const auto mode = style.lineBreakMode();
    static constexpr PangoEllipsizeMode modes[] = {PANGO_ELLIPSIZE_START, PANGO_ELLIPSIZE_END,
                                                   PANGO_ELLIPSIZE_MIDDLE};
    // Modes other than head and middle get an end ellipsis. That matters for the container branch
    // below, which ellipsizes whatever the mode is.
    const auto ellipsis = modes[mode == NSLineBreakMode::byTruncatingHead     ? 0
                                : mode == NSLineBreakMode::byTruncatingMiddle ? 2
                                                                              : 1];
    // Pango ellipsizes only when a width is set, hence `constrained` in both branches.
    if (constrained && options.numberOfLines > 0 && truncates(mode)) {
        pango_layout_set_ellipsize(layout, ellipsis);
        // Pango reads a negative height as a number of lines for each paragraph, so -2 allows two
        // lines to every paragraph. The limit over the whole text is enforced in `layoutLines`.
        pango_layout_set_height(layout, -options.numberOfLines);
    } else if (constrained && options.numberOfLines == 0 && hasContainer(options)) {
        pango_layout_set_ellipsize(layout, ellipsis);
        // A positive height is a real height in Pango units, and Pango puts the ellipsis on the
        // last line that fits.
        pango_layout_set_height(layout, static_cast<int>(options.container.height * PANGO_SCALE));
    }
    switch (style.alignment()) {
    case NSTextAlignment::center:
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        break;
    case NSTextAlignment::right:
        pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
        break;
    case NSTextAlignment::justified:
        // Justification is a separate switch in Pango. Falling through also sets left alignment,
        // which places the lines that are not stretched, such as a paragraph's last.
        pango_layout_set_justify(layout, TRUE);
        [[fallthrough]];
    default:
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        break;
    }
    if (style.firstLineHeadIndent() != 0)
        pango_layout_set_indent(layout, static_cast<int>(style.firstLineHeadIndent() * PANGO_SCALE));
}

// The average width of a character in `font`, as Pango guesses it from its glyphs.
CGFloat averageCharacterWidth(const UIFont& font) {
    PangoFontMetrics* metrics = pango_context_get_metrics(CoreText::FontLibrary::shared().context(),
                                                          font.pangoDescription(), nullptr);
    const CGFloat width =
        static_cast<CGFloat>(pango_font_metrics_get_approximate_char_width(metrics)) / PANGO_SCALE;
    pango_font_metrics_unref(metrics);
    // Half the point size stands in when the font reports no width, so 12 points gives 6.
    return width > 0 ? width : font.pointSize() / 2;
}

// A guess, from the text's narrowest font and lowest line, of how many UTF-16 units of it show in
// the options' container at their width and line limit: about as many as average characters fill.
NSUInteger visibleLength(const NSAttributedString& text, const TextLayout::Options& options) {
    static const auto defaultFont = UIFont::systemFont(12);
    // Both minima start at infinity so that the first run replaces them.
    CGFloat advance = std::numeric_limits<CGFloat>::infinity(), line = advance;
    text.enumerateAttributes({0, text.length()}, {}, [&](const auto& attributes, NSRange, bool&) {
        const auto* runFont = find<std::shared_ptr<UIFont>>(attributes, Key::font);
        const auto& font = runFont && *runFont ? **runFont : *defaultFont;
        CGFloat height = font.lineHeight();
        if (const auto* style =
                find<std::shared_ptr<const NSParagraphStyle>>(attributes, Key::paragraphStyle);
            style && *style) {
            if ((*style)->maximumLineHeight() > 0)
                height = std::min(height, (*style)->maximumLineHeight());
            // A multiple above 1 is ignored and one below 1 shrinks the line: a height of 20 stays
            // 20 at 1.5 and becomes 16 at 0.8. Erring low raises the line count, so the guess
            // tends to keep too much rather than too little.
            if ((*style)->lineHeightMultiple() > 0)
                height *= std::min<CGFloat>((*style)->lineHeightMultiple(), 1);
        }
        advance = std::min(advance, averageCharacterWidth(font));
        line = std::min(line, height);
    });
    const CGFloat lineWidth = wraps(options) ? options.width : options.container.width;
    // The lower bounds keep the divisions from blowing up on tiny metrics, and the extra 1 gives
    // slack. A width of 200 at an advance of 7 gives 30 units a line, a height of 100 at a line of
    // 15 gives 8 lines, and the guess is 240.
    const double perLine = std::ceil(lineWidth / std::max<CGFloat>(advance, 0.5)) + 1;
    double lines = std::ceil(options.container.height / std::max<CGFloat>(line, 1)) + 1;
    if (options.numberOfLines > 0)
        lines = std::min<double>(lines, options.numberOfLines);
    // Capped before the cast, since an infinite container height would not fit an integer.
    return static_cast<NSUInteger>(std::min(lines * perLine, 1e9));
}

// The first `keep` units of `text` and an ellipsis, followed by its last `keep` units when
// `withEnd`; never inside a surrogate pair.
std::shared_ptr<NSAttributedString> cutText(const NSAttributedString& text, NSUInteger keep, bool withEnd) {
    // `keep` must not exceed the text's length, or half of it with `withEnd`, or the indexing
    // below runs out and the two parts overlap. `make` checks this before calling.
    const std::u16string& units = text.utf16();
    NSUInteger headEnd = keep;
    // A high surrogate just before the cut has its partner after it, so the head gives up one
    // unit.
    if (headEnd > 0 && units[headEnd - 1] >= 0xD800 && units[headEnd - 1] < 0xDC00)
        --headEnd;
    auto cut = text.attributedSubstring({0, headEnd})->mutableCopy();
    cut->replaceCharacters({cut->length(), 0}, "\u2026");
    if (withEnd) {
        NSUInteger tailStart = units.size() - keep;
        // A tail starting on a low surrogate has lost its partner to the cut, so that unit is
        // skipped.
        if (units[tailStart] >= 0xDC00 && units[tailStart] < 0xE000)
            ++tailStart;
        cut->append(*text.attributedSubstring({tailStart, units.size() - tailStart}));
    }
    return cut;
}

// Most recently used layouts by content key.
struct Cache {
    Foundation::Mutex mutex;
    // Front is the most recently used. Each entry carries its key so that eviction can find the
    // matching `index` entry.
    std::list<std::pair<std::string, std::shared_ptr<const TextLayout>>> order VT_GUARDED_BY(mutex);
    // Holds iterators into `order`, which stay valid while other entries come and go. The two
    // containers must change together under one lock.
    std::unordered_map<std::string, decltype(order)::iterator> index VT_GUARDED_BY(mutex);
};
Cache& cache() {
    // Allocated once and not destroyed, so the cache stays usable while static objects are torn
    // down at exit.
    static Cache* instance = new Cache();
    return *instance;
}

} // namespace

// A friend of `TextLayout`: it fills the private fields before the result is shared as const.
struct TextLayoutBuilder {
    static std::shared_ptr<TextLayout> build(const NSAttributedString& text,
                                             const TextLayout::Options& options) {
        auto result = std::make_shared<TextLayout>();
        std::vector<std::size_t> bytes;
        const std::string utf8 = UTF16::toUTF8(text.utf16(), bytes);
        PangoLayout* layout = pango_layout_new(CoreText::FontLibrary::shared().context());
        // Hands over the reference from `pango_layout_new`; the result's destructor releases it,
        // even if a later step throws.
        result->layout_ = layout;
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        const CGFloat trailingKern = applyAttributes(layout, text, utf8, bytes);
        const auto style = paragraphStyleOf(text);
        applyParagraphStyle(layout, *style, options);
        // Needs the text, attributes and paragraph settings in place, because it reads finished
        // lines.
        layoutLines(*result, *style, options);
        if (text.length() > 0 && !result->lines_.empty())
            result->size_.width += trailingKern;
        // The cap comes after the trailing kern, so a line of 98 with a kern of 5 measures 100 at
        // a width of 100.
        if (wraps(options))
            result->size_.width = std::min(result->size_.width, options.width);
        // Comes last because it reads the size, lines and truncation flag set above.
        result->endHidden_ = endHidden(*result, options);
        return result;
    }

    // Whether the last line was dropped, ellipsized or lies outside the container.
    static bool endHidden(const TextLayout& result, const TextLayout::Options& options) {
        // With a zero container any text with height counts as hidden. That does no harm, as
        // `make` reads the flag only for cut text, which has a container.
        if (result.truncated_ || result.size_.height > options.container.height)
            return true;
        // Wrapped lines are held to the width, so only height, checked above, can hide their end.
        // For unwrapped text the end is on the last line, and that line's width decides.
        if (wraps(options) || result.lines_.empty())
            return false;
        PangoRectangle logical;
        pango_layout_line_get_extents(
            pango_layout_get_line_readonly(result.layout_, result.lines_.back().index), nullptr, &logical);
        return static_cast<CGFloat>(logical.width) / PANGO_SCALE > options.container.width;
    }

    static void layoutLines(TextLayout& result, const NSParagraphStyle& style,
                            const TextLayout::Options& options) {
        PangoLayout* layout = result.layout_;
        result.truncated_ = pango_layout_is_ellipsized(layout);
        const bool fixedHeight =
            style.minimumLineHeight() > 0 || style.maximumLineHeight() > 0 || style.lineHeightMultiple() > 0;
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        CGFloat y = 0, width = 0;
        int index = 0;
        do {
            // Tested before a line is added, so text that exactly fills the limit is not marked
            // truncated; only a further line sets the flag.
            if (options.numberOfLines > 0 && index >= options.numberOfLines) {
                result.truncated_ = true;
                break;
            }
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            const CGFloat top = static_cast<CGFloat>(logical.y) / PANGO_SCALE;
            const CGFloat natural = static_cast<CGFloat>(logical.height) / PANGO_SCALE;
            const CGFloat baseline = static_cast<CGFloat>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
            const CGFloat ascent = baseline - top, descent = natural - ascent;
            // Spacing goes between lines, so the first line gets none. A new paragraph adds both
            // paragraph spacings on top of the line spacing.
            if (index > 0) {
                y += style.lineSpacing();
                if (line->is_paragraph_start)
                    y += style.paragraphSpacing() + style.paragraphSpacingBefore();
            }
            CGFloat height = natural;
            // The maximum is applied last and wins over the minimum: a natural height of 20 with
            // multiple 1.5, minimum 35 and maximum 32 goes 30, 35, 32.
            if (fixedHeight) {
                if (style.lineHeightMultiple() > 0)
                    height *= style.lineHeightMultiple();
                height = std::max(height, style.minimumLineHeight());
                if (style.maximumLineHeight() > 0)
                    height = std::min(height, style.maximumLineHeight());
            }
            // The platform puts extra line height above the text: the baseline sits a descent
            // above the bottom of the line box.
            const CGFloat lineBaseline = fixedHeight ? y + height - descent : y + ascent;
            // With a natural height of 20, a descent of 5 and a fixed height of 30, the first
            // baseline is at 25 instead of 15. `index` is kept so that `draw` can fetch the same
            // Pango line.
            result.lines_.push_back({index, static_cast<CGFloat>(logical.x) / PANGO_SCALE, lineBaseline});
            width = std::max(width, static_cast<CGFloat>(logical.width) / PANGO_SCALE);
            y += height;
            ++index;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        if (pango_layout_get_character_count(layout) == 0) {
            // An empty string has one empty line in Pango; the platform measures it as zero.
            result.lines_.clear();
            y = width = 0;
        }
        result.size_ = {width, y};
    }
};

// Without a container, or for short text, the whole text is laid out. Otherwise cuts of growing
// length are tried until the cut falls out of sight.
std::shared_ptr<const TextLayout> TextLayout::make(const NSAttributedString& text, const Options& options) {
    if (!hasContainer(options) || text.length() <= neverCutLength)
        return cached(text, options);
    // Cut at a guess of what can show; a cut that shows (characters narrower than the average)
    // moves further on, a few times at most: text that stays narrower still (zero-width
    // characters) shows its cut rather than costing more.
    const bool withEnd = showsEnd(paragraphStyleOf(text)->lineBreakMode());
    NSUInteger keep = visibleLength(text, options);
    // There are at most five tries: a guess of 240 goes through 480, 960 and 1920 to 3840, and
    // that last layout is returned even if its cut shows.
    for (int attempt = 0;; ++attempt, keep *= 2) {
        // Once the kept parts would cover the text there is nothing to cut. This test also upholds
        // the bounds `cutText` relies on.
        if ((withEnd ? 2 * keep : keep) >= text.length())
            return cached(text, options);
        auto layout = cached(*cutText(text, keep, withEnd), options);
        if (layout->endHidden_ || attempt == maximumGrowth)
            return layout;
    }
}

std::shared_ptr<const TextLayout> TextLayout::cached(const NSAttributedString& text, const Options& options) {
    // The key joins the content with every option that affects layout. A new field in `Options`
    // must be added here, or layouts made for different values would be mixed up.
    std::string key = text.contentKey();
    key += fmt::format("\x1d{}/{}/{}x{}", options.width, options.numberOfLines, options.container.width,
                       options.container.height);
    auto& c = cache();
    {
        Foundation::MutexLock lock(c.mutex);
        if (auto it = c.index.find(key); it != c.index.end()) {
            // Moves the entry to the front without copying it or invalidating the iterator held in
            // `index`.
            c.order.splice(c.order.begin(), c.order, it->second);
            return it->second->second;
        }
    }
    // Built with the mutex released, so a slow layout does not block other users of the cache.
    std::shared_ptr<const TextLayout> layout = TextLayoutBuilder::build(text, options);
    Foundation::MutexLock lock(c.mutex);
    // The same key may have been added while the lock was free. Inserting again would leave two
    // list entries for one key, so this layout is returned uncached.
    if (c.index.count(key))
        return layout;
    c.order.emplace_front(key, layout);
    c.index[key] = c.order.begin();
    if (c.order.size() > cacheCapacity) {
        // The index entry goes first, because its key is read from the list entry about to be
        // removed. Callers that still hold the evicted layout keep it alive.
        c.index.erase(c.order.back().first);
        c.order.pop_back();
    }
    return layout;
}

// `layout_` is null in an object that was default-constructed and not built.
TextLayout::~TextLayout() {
    if (layout_)
        g_object_unref(layout_);
}

// The view points into Pango's own copy of the text, so it must not outlive this layout.
std::string_view TextLayout::text() const {
    return pango_layout_get_text(layout_);
}

// Pango draws a line from its baseline's left end, so the current point is set there, not at the
// line's top. Lines past the limit are not in `lines_` and are not drawn.
void TextLayout::draw(cairo_t* context, CGPoint origin) const {
    for (const auto& line : lines_) {
        cairo_move_to(context, origin.x + line.x, origin.y + line.baseline);
        pango_cairo_show_layout_line(context, pango_layout_get_line_readonly(layout_, line.index));
    }
}

// Both containers are emptied under one lock, so no lookup can meet an iterator to a removed
// entry. Layouts already handed out stay valid.
void TextLayout::clearCache() {
    auto& c = cache();
    Foundation::MutexLock lock(c.mutex);
    c.index.clear();
    c.order.clear();
}

std::size_t TextLayout::cacheSize() {
    auto& c = cache();
    Foundation::MutexLock lock(c.mutex);
    return c.order.size();
}

} // namespace UIKit
