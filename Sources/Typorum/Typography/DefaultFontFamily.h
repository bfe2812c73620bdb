#pragma once
// The family of custom font files: "<family>-<WeightName>" faces, with "Italic" appended for the
// italic style. DefaultFontFamilyFactory makes these; it is the initial Typography::factory().

#include "Typorum/Typography/FontFamily.h"
#include "Typorum/Typography/FontFamilyFactory.h"

namespace Typorum {

class DefaultFontFamily : public FontFamily {
public:
    static constexpr const char* italicSuffix = "Italic";

    DefaultFontFamily(std::string familyName, Typography::FontStyle style)
        : familyName_(std::move(familyName)), style_(style) {}

    std::string familyName() const override { return familyName_; }
    Typography::FontStyle style() const { return style_; }
    std::string fontNameSuffix() const override {
        return style_ == Typography::FontStyle::italic ? italicSuffix : "";
    }
    static const std::shared_ptr<const FontFamily>& system() { return Typography::systemFamily(); }

private:
    std::string familyName_;
    Typography::FontStyle style_;
};

class DefaultFontFamilyFactory : public FontFamilyFactory {
public:
    std::shared_ptr<const FontFamily> getFontFamily(const std::string& familyName,
                                                    Typography::FontStyle style) const override {
        return std::make_shared<DefaultFontFamily>(familyName, style);
    }
};

} // namespace Typorum
