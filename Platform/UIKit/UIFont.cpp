/*
 * Builds fonts from the faces that the font library finds. The factories look up a face and pass
 * it to the constructor, which makes the Pango description and multiplies the face's cached per-em
 * metrics by the point size. Dynamic Type fonts also record their style and their size at the
 * large category, and unscaledFont returns to that size through withSize. Because a font does not
 * keep its Face, withSize puts one together again from the stored fields.
 */
#include "UIKit/UIFont.h"

#include "CoreText/FontLibrary.h"
#include "Foundation/Concurrency/Mutex.h"
#include "UIKit/UIFontMetrics.h"
#include "UIKit/UIScreen.h"

#include <hb-ot.h>
#include <map>
#include <pango/pangocairo.h>

namespace UIKit {

// Deriving from the library's type lets the header name the constructor's parameter by a forward
// declaration alone.
struct UIFont::Face : CoreText::CTFontFace {};

const UIFont::Weight UIFont::Weight::ultraLight{-0.8};
const UIFont::Weight UIFont::Weight::thin{-0.6};
const UIFont::Weight UIFont::Weight::light{-0.4};
const UIFont::Weight UIFont::Weight::regular{0};
const UIFont::Weight UIFont::Weight::medium{0.23};
const UIFont::Weight UIFont::Weight::semibold{0.3};
const UIFont::Weight UIFont::Weight::bold{0.4};
const UIFont::Weight UIFont::Weight::heavy{0.56};
const UIFont::Weight UIFont::Weight::black{0.62};

// Picks the step nearest to rawValue: 0.27 lies 0.04 from 0.23 and 0.03 from 0.3, so it gives 600.
// On an exact tie the strict comparison keeps the lighter step.
int UIFont::Weight::cssWeight() const {
    static const std::pair<CGFloat, int> steps[] = {{-0.8, 100}, {-0.6, 200}, {-0.4, 300},
                                                    {0, 400},    {0.23, 500}, {0.3, 600},
                                                    {0.4, 700},  {0.56, 800}, {0.62, 900}};
    int best = 400;
    // Larger than the distance from any step to a value within −1…1, so the first step replaces
    // it. NaN fails each comparison and leaves 400.
    CGFloat distance = 10;
    for (const auto& [raw, css] : steps)
        if (std::abs(raw - rawValue) < distance) {
            distance = std::abs(raw - rawValue);
            best = css;
        }
    return best;
}

namespace {

// Design metrics of a face in units of its em, read once per font file.
struct UnitMetrics {
    // These defaults stay in force for a metric that the font does not provide, and for all five
    // when the font cannot be loaded.
    double ascender = 0.9, descender = -0.2, lineGap = 0, capHeight = 0.7, xHeight = 0.5;
};

// Only the first description for a key is loaded; later calls at other sizes get the stored
// numbers. This works because the values come from the unscaled face and not from the sized Pango
// font.
UnitMetrics unitMetrics(const UIFont::Face& face, const PangoFontDescription* description) {
    static Foundation::Mutex mutex;
    static std::map<std::string, UnitMetrics> cache;
    // Held during loading as well as lookup, so two threads asking for the same face do not both
    // load it.
    Foundation::MutexLock lock(mutex);
    // Weight and slant belong to the key because faces that share a file can differ in them.
    auto key = face.file.string() + "#" + std::to_string(face.weight) + (face.italic ? "i" : "");
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    UnitMetrics metrics;
    auto& library = CoreText::FontLibrary::shared();
    if (PangoFont* font = pango_font_map_load_font(library.fontMap(), library.context(), description)) {
        hb_face_t* hbFace = hb_font_get_face(pango_font_get_hb_font(font));
        // Pango's own HarfBuzz font is scaled to its size, so a second one is made from the bare
        // face. Its positions are in design units: 1900 at 2000 units per em becomes 0.95.
        hb_font_t* unitFont = hb_font_create(hbFace); // scale = units per em
        const double upem = hb_face_get_upem(hbFace);
        auto read = [&](hb_ot_metrics_tag_t tag, double& into) {
            hb_position_t value = 0;
            if (hb_ot_metrics_get_position(unitFont, tag, &value))
                into = value / upem;
        };
        read(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, metrics.ascender);
        read(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, metrics.descender);
        read(HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, metrics.lineGap);
        read(HB_OT_METRICS_TAG_CAP_HEIGHT, metrics.capHeight);
        read(HB_OT_METRICS_TAG_X_HEIGHT, metrics.xHeight);
        hb_font_destroy(unitFont);
        // hbFace was only borrowed from this font, so the font is released after the last read.
        g_object_unref(font);
    }
    cache.emplace(key, metrics);
    return metrics;
}

std::shared_ptr<UIFont> make(const std::optional<CoreText::CTFontFace>& face, CGFloat size) {
    if (!face)
        return nullptr;
    return std::make_shared<UIFont>(static_cast<const UIFont::Face&>(*face), size);
}

} // namespace

UIFont::UIFont(const Face& face, CGFloat size)
    : fontName_(face.postScriptName), familyName_(face.familyName), renderFamily_(face.renderFamily),
      pointSize_(size), cssWeight_(face.weight), italic_(face.italic) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, renderFamily_.c_str());
    pango_font_description_set_weight(description, static_cast<PangoWeight>(cssWeight_));
    pango_font_description_set_style(description, italic_ ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Pango counts in 1/1024 units, so 17 becomes 17408. An absolute size is not multiplied by a
    // screen resolution.
    pango_font_description_set_absolute_size(description, std::max(size, 0.0) * PANGO_SCALE);
    description_.reset(description, pango_font_description_free);
    const UnitMetrics metrics = unitMetrics(face, description);
    // The descender keeps its negative sign. With the fallback metrics, size 20 gives ascender 18,
    // descender −4 and leading 0, hence a lineHeight of 22.
    ascender_ = metrics.ascender * size;
    descender_ = metrics.descender * size;
    leading_ = metrics.lineGap * size;
    capHeight_ = metrics.capHeight * size;
    xHeight_ = metrics.xHeight * size;
}

std::shared_ptr<UIFont> UIFont::init(const std::string& name, CGFloat size) {
    return make(CoreText::FontLibrary::shared().face(name), size);
}

std::shared_ptr<UIFont> UIFont::systemFont(CGFloat size, Weight weight) {
    auto font = make(CoreText::FontLibrary::shared().closestFace(CoreText::FontLibrary::systemRenderFamily,
                                                                 weight.cssWeight(), false),
                     size);
    if (font)
        font->systemFont_ = true;
    return font;
}

std::shared_ptr<UIFont> UIFont::boldSystemFont(CGFloat size) {
    return systemFont(size, Weight::bold);
}

std::shared_ptr<UIFont> UIFont::italicSystemFont(CGFloat size) {
    auto font = make(
        CoreText::FontLibrary::shared().closestFace(CoreText::FontLibrary::systemRenderFamily, 400, true),
        size);
    if (font)
        font->systemFont_ = true;
    return font;
}

// Scaling starts from the style's size at `large`, and that size is recorded beside the result, so
// a later change of category scales from it again instead of compounding factors.
std::shared_ptr<UIFont> UIFont::preferredFont(TextStyle style, const UITraitCollection* traits) {
    const CGFloat large =
        CoreText::DynamicTypeMetrics::pointSize(style, CoreText::ContentSizeCategory::large);
    auto font = systemFont(UIFontMetrics(style).scaledValue(large, traits),
                           style == TextStyle::headline ? Weight::semibold : Weight::regular);
    font->setDynamicTypeOrigin(style, large);
    return font;
}

void UIFont::setDynamicTypeOrigin(TextStyle style, CGFloat sizeAtLarge) {
    textStyle_ = style;
    sizeAtLarge_ = sizeAtLarge;
}

// Without a recorded style the current size is already the unscaled one. The result has no style,
// since withSize does not carry it over.
std::shared_ptr<UIFont> UIFont::unscaledFont() const {
    return withSize(textStyle_ ? sizeAtLarge_ : pointSize_);
}

std::shared_ptr<UIFont> UIFont::withSize(CGFloat size) const {
    Face face;
    face.postScriptName = fontName_;
    face.familyName = familyName_;
    face.renderFamily = renderFamily_;
    face.weight = cssWeight_;
    face.italic = italic_;
    // The file path is part of the metrics cache key but is not stored in the font, so it is
    // looked up again by name.
    if (auto known = CoreText::FontLibrary::shared().face(fontName_))
        face.file = known->file;
    auto font = std::make_shared<UIFont>(face, size);
    font->systemFont_ = systemFont_;
    return font;
}

// The text style takes no part, so a Dynamic Type font equals a plain one of the same name and
// size.
bool UIFont::operator==(const UIFont& other) const {
    return fontName_ == other.fontName_ && pointSize_ == other.pointSize_;
}

} // namespace UIKit
