#pragma once
// One text style as a design token: font family, weight, size, line height, letter spacing,
// paragraph indent and spacing, case, decoration, the Dynamic Type text style that scales it and
// whether it scales at all. An immutable value; mutators return changed copies.
// generateLayout resolves it for a trait collection (TypographyLayout).

#include "Foundation/RawRepresentable.h"
#include "UIKit/CGFloat.h"
#include "UIKit/NSLineBreakMode.h"
#include "UIKit/NSTextAlignment.h"
#include "UIKit/UIFont.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace UIKit {
class UITraitCollection;
}

namespace Typorum {

using UIKit::CGFloat;
class FontFamily;
class FontFamilyFactory;
class TypographyLayout;

class Typography {
public:
    enum class FontStyle { regular, italic };
    // Ordered by raw value (100…900).
    enum class FontWeight { ultralight, thin, light, regular, medium, semibold, bold, heavy, black };
    enum class TextCase { none, lowercase, uppercase, capitalize };
    enum class TextDecoration { none, strikethrough, underline };

    // Whether styled text may wrap (paragraph style and baseline offset are added) or is one line.
    class LineMode {
    public:
        struct Multi {
            UIKit::NSTextAlignment alignment;
            std::optional<UIKit::NSLineBreakMode> lineBreakMode;
        };
        struct Single {};
        static LineMode multi(UIKit::NSTextAlignment alignment,
                              std::optional<UIKit::NSLineBreakMode> lineBreakMode = std::nullopt) {
            return LineMode(Multi{alignment, lineBreakMode});
        }
        static LineMode single() { return LineMode(Single{}); }
        // nullptr for `single`.
        const Multi* asMulti() const { return std::get_if<Multi>(&value_); }

    private:
        explicit LineMode(std::variant<Multi, Single> value) : value_(value) {}
        std::variant<Multi, Single> value_;
    };

    // The memberwise initialiser's arguments, in field order; write them with designated
    // initialisers: {.fontFamily = f, .fontWeight = w, .fontSize = 16, .lineHeight = 22,
    // .textStyle = UIKit::UIFont::TextStyle::body}.
    struct Fields {
        std::shared_ptr<const FontFamily> fontFamily;
        FontWeight fontWeight = FontWeight::regular;
        CGFloat fontSize = 0;
        CGFloat lineHeight = 0;
        CGFloat letterSpacing = 0;
        CGFloat paragraphIndent = 0;
        CGFloat paragraphSpacing = 0;
        TextCase textCase = TextCase::none;
        TextDecoration textDecoration = TextDecoration::none;
        UIKit::UIFont::TextStyle textStyle = UIKit::UIFont::TextStyle::body;
        bool isFixed = false;
    };

    // Stores every field as given (no validation); the family must be present.
    explicit Typography(Fields fields);
    // The family comes from the current `factory()` for that name and style; `fields.fontFamily`
    // is ignored.
    Typography(const std::string& familyName, FontStyle fontStyle, Fields fields);

    const std::shared_ptr<const FontFamily>& fontFamily() const { return fields_.fontFamily; }
    FontWeight fontWeight() const { return fields_.fontWeight; }
    CGFloat fontSize() const { return fields_.fontSize; }
    CGFloat lineHeight() const { return fields_.lineHeight; }
    CGFloat letterSpacing() const { return fields_.letterSpacing; }
    CGFloat paragraphIndent() const { return fields_.paragraphIndent; }
    CGFloat paragraphSpacing() const { return fields_.paragraphSpacing; }
    TextCase textCase() const { return fields_.textCase; }
    TextDecoration textDecoration() const { return fields_.textDecoration; }
    UIKit::UIFont::TextStyle textStyle() const { return fields_.textStyle; }
    bool isFixed() const { return fields_.isFixed; }
    const Fields& fields() const { return fields_; }

    // Mutators: a copy with one field changed; an equal argument gives an exact copy.
    Typography familyName(const std::string& name) const;
    Typography fontWeight(FontWeight weight) const;
    Typography regular() const { return fontWeight(FontWeight::regular); }
    Typography bold() const { return fontWeight(FontWeight::bold); }
    // The line height keeps its value.
    Typography fontSize(CGFloat size) const;
    Typography lineHeight(CGFloat height) const;
    Typography letterSpacing(CGFloat spacing) const;
    Typography textCase(TextCase textCase) const;
    Typography decoration(TextDecoration decoration) const;
    Typography fixed() const;

    // The style resolved for `traits` (nullptr: the screen's) with an optional cap on the scaled
    // point size.
    TypographyLayout generateLayout(std::optional<CGFloat> maximumPointSize,
                                    const UIKit::UITraitCollection* traits) const;
    // The cap is factor × fontSize.
    TypographyLayout generateLayoutWithMaximumScaleFactor(CGFloat maximumScaleFactor,
                                                          const UIKit::UITraitCollection* traits) const;
    // The views' entry point: a present factor wins over the point size.
    TypographyLayout generateLayout(std::optional<CGFloat> maximumScaleFactor,
                                    std::optional<CGFloat> maximumPointSize,
                                    const UIKit::UITraitCollection* traits) const;

    // Same fields, and the same family (the same object, or one of the same kind and names).
    bool operator==(const Typography& other) const;

    // Shared values, created on first use.
    static std::shared_ptr<const FontFamilyFactory> factory();
    // Main thread, before typographies are built by name; affects only those made afterwards.
    static void setFactory(std::shared_ptr<const FontFamilyFactory> factory);
    static const std::shared_ptr<const FontFamily>& systemFamily();
    static constexpr CGFloat systemLineHeightMultiple = 1.3;
    static CGFloat labelFontSize() { return UIKit::UIFont::labelFontSize(); }
    static constexpr FontWeight labelFontWeight = FontWeight::regular;
    static CGFloat buttonFontSize() { return UIKit::UIFont::buttonFontSize(); }
    static constexpr FontWeight buttonFontWeight = FontWeight::regular;
    static const Typography& systemLabel();
    static const Typography& systemButton();
    static const Typography& system();
    static const Typography& smallSystem();

private:
    static Typography makeSystemTypography(CGFloat fontSize, FontWeight weight,
                                           UIKit::UIFont::TextStyle style);
    // The mutators' one shape: a copy with `field` set to `value`, or an exact copy when it holds
    // that value already.
    template <class T> Typography withField(T Fields::*field, T value) const;
    std::shared_ptr<UIKit::UIFont> generateFixedFont(const UIKit::UITraitCollection* traits) const;

    Fields fields_;
};

// The system font weight of a weight.
UIKit::UIFont::Weight systemWeight(Typography::FontWeight weight);

} // namespace Typorum

template <> struct Foundation::RawValues<Typorum::Typography::FontStyle> {
    using FontStyle = Typorum::Typography::FontStyle;
    static constexpr std::pair<FontStyle, std::string_view> cases[] = {{FontStyle::regular, "normal"},
                                                                       {FontStyle::italic, "italic"}};
};
template <> struct Foundation::RawValues<Typorum::Typography::FontWeight> {
    using FontWeight = Typorum::Typography::FontWeight;
    static constexpr std::pair<FontWeight, UIKit::CGFloat> cases[] = {
        {FontWeight::ultralight, 100}, {FontWeight::thin, 200},   {FontWeight::light, 300},
        {FontWeight::regular, 400},    {FontWeight::medium, 500}, {FontWeight::semibold, 600},
        {FontWeight::bold, 700},       {FontWeight::heavy, 800},  {FontWeight::black, 900}};
};
template <> struct Foundation::RawValues<Typorum::Typography::TextCase> {
    using TextCase = Typorum::Typography::TextCase;
    static constexpr std::pair<TextCase, std::string_view> cases[] = {{TextCase::none, "none"},
                                                                      {TextCase::lowercase, "lowercase"},
                                                                      {TextCase::uppercase, "uppercase"},
                                                                      {TextCase::capitalize, "capitalize"}};
};
template <> struct Foundation::RawValues<Typorum::Typography::TextDecoration> {
    using TextDecoration = Typorum::Typography::TextDecoration;
    static constexpr std::pair<TextDecoration, std::string_view> cases[] = {
        {TextDecoration::none, "none"},
        {TextDecoration::strikethrough, "line-through"},
        {TextDecoration::underline, "underline"}};
};
