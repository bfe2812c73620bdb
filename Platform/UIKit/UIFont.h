#pragma once
// A font at a point size: a registered face (by PostScript name) or the system font (Inter) at
// one of nine weights, with the metrics text layout and the typography kit read.

#include "CoreText/DynamicTypeMetrics.h"
#include "UIKit/CGFloat.h"

#include <memory>
#include <optional>
#include <string>

typedef struct _PangoFontDescription PangoFontDescription;

namespace UIKit {

class UITraitCollection;

class UIFont {
public:
    using TextStyle = CoreText::TextStyle;

    // The platform's weight scale (−1…1); `cssWeight` is the 100…900 weight the face is chosen by.
    struct Weight {
        CGFloat rawValue = 0;
        static const Weight ultraLight, thin, light, regular, medium, semibold, bold, heavy, black;
        int cssWeight() const;
        bool operator==(const Weight&) const = default;
    };

    // The face of that exact PostScript name (case-sensitive), or nullptr.
    static std::shared_ptr<UIFont> init(const std::string& name, CGFloat size);
    static std::shared_ptr<UIFont> systemFont(CGFloat size, Weight weight = Weight::regular);
    static std::shared_ptr<UIFont> boldSystemFont(CGFloat size);
    static std::shared_ptr<UIFont> italicSystemFont(CGFloat size);
    // The system font of the style's size at the traits' content size category (nullptr: the
    // screen's).
    static std::shared_ptr<UIFont> preferredFont(TextStyle style, const UITraitCollection* traits = nullptr);

    static CGFloat labelFontSize() { return 17; }
    static CGFloat buttonFontSize() { return 18; }
    static CGFloat systemFontSize() { return 14; }
    static CGFloat smallSystemFontSize() { return 12; }

    const std::string& fontName() const { return fontName_; }
    const std::string& familyName() const { return familyName_; }
    CGFloat pointSize() const { return pointSize_; }
    int weight() const { return cssWeight_; }
    bool isItalic() const { return italic_; }
    CGFloat ascender() const { return ascender_; }
    CGFloat descender() const { return descender_; } // negative
    CGFloat leading() const { return leading_; }
    CGFloat capHeight() const { return capHeight_; }
    CGFloat xHeight() const { return xHeight_; }
    CGFloat lineHeight() const { return ascender_ - descender_ + leading_; }

    std::shared_ptr<UIFont> withSize(CGFloat size) const;

    // Fonts from preferredFont or font metrics remember their style and their size at `large`,
    // so views that adjust to the content size category can scale them again.
    const std::optional<TextStyle>& textStyle() const { return textStyle_; }
    std::shared_ptr<UIFont> unscaledFont() const;
    void setDynamicTypeOrigin(TextStyle style, CGFloat sizeAtLarge);
    // Same face and size.
    bool operator==(const UIFont& other) const;

    // For the text layout engine: the Pango description that selects this face at this size.
    const PangoFontDescription* pangoDescription() const { return description_.get(); }

    struct Face;
    UIFont(const Face& face, CGFloat size);

private:
    std::string fontName_;
    std::string familyName_;
    std::string renderFamily_;
    CGFloat pointSize_ = 0;
    int cssWeight_ = 400;
    bool italic_ = false;
    bool systemFont_ = false;
    CGFloat ascender_ = 0, descender_ = 0, leading_ = 0, capHeight_ = 0, xHeight_ = 0;
    std::shared_ptr<PangoFontDescription> description_;
    std::optional<TextStyle> textStyle_;
    CGFloat sizeAtLarge_ = 0;
};

} // namespace UIKit
