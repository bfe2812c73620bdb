#include "CoreText/FontLibrary.h"

#include <algorithm>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace CoreText {

namespace {

// Only the open fonts this product ships with; "sans-serif" (and anything unknown) falls back to
// Inter, then DejaVu Sans for scripts Inter lacks.
constexpr const char* hermeticConfig = R"(<?xml version="1.0"?><fontconfig>
  <alias binding="same"><family>sans-serif</family><prefer><family>Inter</family><family>DejaVu Sans</family></prefer></alias>
  <match target="pattern"><test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit></match>
</fontconfig>)";

const std::filesystem::path fallbackFontDirectory = "/usr/share/fonts/truetype/dejavu";

bool isBundledFont(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.starts_with("Inter-") && file.extension() == ".otf";
}

} // namespace

std::filesystem::path FontLibrary::systemFontDirectory() {
    return "/usr/share/fonts/opentype/inter";
}

FontLibrary& FontLibrary::shared() {
    // Lives for the process: Pango and fontconfig keep caches that outlive any owner anyway.
    static FontLibrary* library = new FontLibrary();
    return *library;
}

FontLibrary::FontLibrary() {
    FcConfig* config = FcConfigCreate();
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(hermeticConfig), FcTrue);
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(systemFontDirectory(), ec))
        if (isBundledFont(entry.path()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    files.push_back(fallbackFontDirectory / "DejaVuSans.ttf");
    files.push_back(fallbackFontDirectory / "DejaVuSans-Bold.ttf");
    for (const auto& file : files) {
        if (FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
            addedFiles_.push_back(file);
            auto found = queryFaces(file);
            builtInFaces_.insert(builtInFaces_.end(), found.begin(), found.end());
        }
    }
    config_ = config;
    fontMap_ = pango_cairo_font_map_new();
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config);
    context_ = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
}

std::vector<CTFontFace> FontLibrary::queryFaces(const std::filesystem::path& file) {
    std::vector<CTFontFace> faces;
    FcFontSet* set = FcFontSetCreate();
    FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(file.c_str()), -1, nullptr, nullptr, set);
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        FcChar8* family = nullptr;
        FcChar8* postScript = nullptr;
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch ||
            FcPatternGetString(pattern, FC_POSTSCRIPT_NAME, 0, &postScript) != FcResultMatch)
            continue;
        FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
        CTFontFace face;
        face.postScriptName = reinterpret_cast<const char*>(postScript);
        face.familyName = reinterpret_cast<const char*>(family);
        face.renderFamily = face.familyName;
        face.weight = FcWeightToOpenType(weight);
        face.italic = slant != FC_SLANT_ROMAN;
        face.file = file;
        // Variable fonts report each named instance; keep one face per PostScript name.
        if (std::none_of(faces.begin(), faces.end(),
                         [&](const CTFontFace& f) { return f.postScriptName == face.postScriptName; }))
            faces.push_back(std::move(face));
    }
    FcFontSetDestroy(set);
    return faces;
}

std::optional<CTFontFace> FontLibrary::face(const std::string& postScriptName) const {
    Foundation::MutexLock lock(mutex_);
    for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it)
        for (const auto& face : it->faces)
            if (face.postScriptName == postScriptName)
                return face;
    for (const auto& face : builtInFaces_)
        if (face.postScriptName == postScriptName)
            return face;
    return std::nullopt;
}

std::vector<CTFontFace> FontLibrary::faces(const std::string& familyName) const {
    Foundation::MutexLock lock(mutex_);
    std::vector<CTFontFace> result;
    for (const auto& registration : registrations_)
        for (const auto& face : registration.faces)
            if (face.familyName == familyName)
                result.push_back(face);
    for (const auto& face : builtInFaces_)
        if (face.familyName == familyName)
            result.push_back(face);
    return result;
}

std::optional<CTFontFace> FontLibrary::closestFace(const std::string& familyName, int weight,
                                                   bool italic) const {
    std::optional<CTFontFace> best;
    auto score = [&](const CTFontFace& face) {
        // Slant first, then weight distance; on a tie the heavier face wins.
        return (face.italic != italic ? 100000 : 0) + std::abs(face.weight - weight) * 2 -
               (face.weight > weight);
    };
    for (const auto& face : faces(familyName))
        if (!best || score(face) < score(*best))
            best = face;
    return best;
}

FontLibrary::AddResult FontLibrary::addFaces(const std::filesystem::path& source,
                                             const std::vector<CTFontFace>& faces,
                                             const std::vector<std::filesystem::path>& fontFiles) {
    Foundation::MutexLock lock(mutex_);
    for (const auto& registration : registrations_)
        if (registration.source == source)
            return AddResult::alreadyRegistered;
    auto* config = static_cast<FcConfig*>(config_);
    bool changed = false;
    for (const auto& file : fontFiles) {
        if (std::find(addedFiles_.begin(), addedFiles_.end(), file) != addedFiles_.end())
            continue;
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())))
            return AddResult::invalid;
        addedFiles_.push_back(file);
        changed = true;
    }
    if (changed)
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
    registrations_.push_back({source, faces});
    return AddResult::added;
}

bool FontLibrary::removeFaces(const std::filesystem::path& source) {
    Foundation::MutexLock lock(mutex_);
    auto it = std::find_if(registrations_.begin(), registrations_.end(),
                           [&](const Registration& r) { return r.source == source; });
    if (it == registrations_.end())
        return false;
    registrations_.erase(it);
    return true;
}

} // namespace CoreText
