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
// The cache folders are only read (fontconfig writes a cache when it scans a font folder, which
// this configuration never asks it to).
constexpr const char* hermeticConfig = R"(<?xml version="1.0"?><fontconfig>
  <cachedir>/var/cache/fontconfig</cachedir><cachedir prefix="xdg">fontconfig</cachedir>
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
    config_ = config;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(systemFontDirectory(), ec))
        if (isBundledFont(entry.path()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    files.push_back(fallbackFontDirectory / "DejaVuSans.ttf");
    files.push_back(fallbackFontDirectory / "DejaVuSans-Bold.ttf");
    // The bundled and registered faces are the configuration's own set (it names no font
    // folder, so this set starts empty and nothing is scanned).
    FcConfigBuildFonts(config);
    {
        Foundation::MutexLock lock(mutex_);
        rememberCached(systemFontDirectory(), files);
        rememberCached(fallbackFontDirectory, files);
        for (const auto& file : files)
            if (addToConfig(file)) {
                const auto& found = find(file)->faces;
                builtInFaces_.insert(builtInFaces_.end(), found.begin(), found.end());
            }
    }
    // Made the process's current configuration before the font map exists: Pango otherwise
    // loads fontconfig's system configuration and every installed font's cache in the
    // background (and waits for it at the first text), only for this one to be used.
    FcConfigSetCurrent(config);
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

const FontLibrary::ParsedFile* FontLibrary::find(const std::filesystem::path& file) const {
    for (const auto& parsed : parsedFiles_)
        if (parsed.file == file)
            return &parsed;
    return nullptr;
}

const FontLibrary::ParsedFile& FontLibrary::remember(const std::filesystem::path& file,
                                                     FcPattern* const* patterns, int count) {
    ParsedFile parsed{file, {}, {}};
    for (int i = 0; i < count; ++i) {
        FcPattern* pattern = patterns[i];
        FcPatternReference(pattern);
        parsed.patterns.push_back(pattern);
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
        if (std::none_of(parsed.faces.begin(), parsed.faces.end(),
                         [&](const CTFontFace& f) { return f.postScriptName == face.postScriptName; }))
            parsed.faces.push_back(std::move(face));
    }
    parsedFiles_.push_back(std::move(parsed));
    return parsedFiles_.back();
}

const FontLibrary::ParsedFile& FontLibrary::parse(const std::filesystem::path& file) {
    if (const auto* known = find(file))
        return *known;
    FcFontSet* set = FcFontSetCreate();
    FcFreeTypeQueryAll(reinterpret_cast<const FcChar8*>(file.c_str()), -1, nullptr, nullptr, set);
    // What adding the file to the configuration does to each face: its scan-time edits.
    for (int i = 0; i < set->nfont; ++i)
        FcConfigSubstitute(static_cast<FcConfig*>(config_), set->fonts[i], FcMatchScan);
    const auto& parsed = remember(file, set->fonts, set->nfont);
    FcFontSetDestroy(set);
    return parsed;
}

// Takes the faces of the files in the folder from fontconfig's cache of it, when the folder has
// a valid one (written by fc-cache, and unchanged since): reading each file costs far more. The
// configuration has no scan-time edits, so the cached descriptions are what reading gives.
void FontLibrary::rememberCached(const std::filesystem::path& directory,
                                 const std::vector<std::filesystem::path>& files) {
    auto* config = static_cast<FcConfig*>(config_);
    FcCache* cache = FcDirCacheLoad(reinterpret_cast<const FcChar8*>(directory.c_str()), config, nullptr);
    if (!cache)
        return;
    FcFontSet* set = FcCacheCopySet(cache);
    for (const auto& file : files) {
        if (file.parent_path() != directory || find(file))
            continue;
        std::vector<FcPattern*> patterns;
        for (int i = 0; set && i < set->nfont; ++i) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch &&
                file == reinterpret_cast<const char*>(path))
                patterns.push_back(set->fonts[i]);
        }
        if (!patterns.empty())
            remember(file, patterns.data(), static_cast<int>(patterns.size()));
    }
    // The remembered patterns hold the cache.
    if (set)
        FcFontSetDestroy(set);
    FcDirCacheUnload(cache);
}

// Adds the file's faces to the configuration's fonts, from what was read of it before (to
// register it, or from the cache), so no file is read twice.
bool FontLibrary::addToConfig(const std::filesystem::path& file) {
    if (std::find(addedFiles_.begin(), addedFiles_.end(), file) != addedFiles_.end())
        return true;
    const ParsedFile& parsed = parse(file);
    if (parsed.patterns.empty())
        return false;
    FcFontSet* fonts = FcConfigGetFonts(static_cast<FcConfig*>(config_), FcSetSystem);
    for (FcPattern* pattern : parsed.patterns) {
        FcPatternReference(pattern);
        FcFontSetAdd(fonts, pattern);
    }
    addedFiles_.push_back(file);
    return true;
}

std::vector<CTFontFace> FontLibrary::queryFaces(const std::filesystem::path& file) {
    Foundation::MutexLock lock(mutex_);
    return parse(file).faces;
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
    bool changed = false;
    for (const auto& file : fontFiles) {
        const auto known = addedFiles_.size();
        if (!addToConfig(file))
            return AddResult::invalid;
        changed = changed || addedFiles_.size() != known;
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
