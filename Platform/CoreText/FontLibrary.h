#pragma once
// The process's fonts: a hermetic fontconfig configuration (the bundled open fonts and the faces
// registered at run time, nothing else installed on the machine) behind one Pango font map, and
// the registry that resolves PostScript names to faces. Output is deterministic for a given set
// of font files: hinting is off and glyph positions are not rounded. The bundled fonts are
// described from fontconfig's cache of their folders where it is valid, not read at each start.

#include "Foundation/Concurrency/Mutex.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _FcPattern FcPattern;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;

namespace CoreText {

// One face that a font name resolves to. `familyName` is the name callers know the face by;
// `renderFamily`, `weight` (100…900) and `italic` select the installed file through fontconfig.
struct CTFontFace {
    std::string postScriptName;
    std::string familyName;
    std::string renderFamily;
    int weight = 400;
    bool italic = false;
    std::filesystem::path file;
    bool operator==(const CTFontFace&) const = default;
};

class FontLibrary {
public:
    static FontLibrary& shared();

    // The family that system fonts are drawn in, and its faces by weight.
    static constexpr const char* systemRenderFamily = "Inter";
    static std::filesystem::path systemFontDirectory();

    std::optional<CTFontFace> face(const std::string& postScriptName) const;
    std::vector<CTFontFace> faces(const std::string& familyName) const;
    // The registered face of the family closest to the weight (same slant preferred), if any.
    std::optional<CTFontFace> closestFace(const std::string& familyName, int weight, bool italic) const;

    // Used by the font manager. `source` identifies the registered file (for unregistering).
    enum class AddResult { added, alreadyRegistered, invalid };
    AddResult addFaces(const std::filesystem::path& source, const std::vector<CTFontFace>& faces,
                       const std::vector<std::filesystem::path>& fontFiles);
    bool removeFaces(const std::filesystem::path& source);
    // The faces of a font file (empty when it is not a font). Each file is read once per process:
    // the faces and fontconfig's description of them are kept for registering it later.
    std::vector<CTFontFace> queryFaces(const std::filesystem::path& file);

    // Main thread (Pango is not thread-safe): the context every text layout is made in.
    PangoContext* context() const { return context_; }
    PangoFontMap* fontMap() const { return fontMap_; }

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    FontLibrary();
    struct Registration {
        std::filesystem::path source;
        std::vector<CTFontFace> faces;
    };
    // What one font file holds (read from it, or from fontconfig's cache): fontconfig's patterns
    // (one per face) and the faces.
    struct ParsedFile {
        std::filesystem::path file;
        std::vector<FcPattern*> patterns; // referenced; the library lives for the process
        std::vector<CTFontFace> faces;
    };
    const ParsedFile* find(const std::filesystem::path& file) const VT_REQUIRES(mutex_);
    const ParsedFile& remember(const std::filesystem::path& file, FcPattern* const* patterns, int count)
        VT_REQUIRES(mutex_);
    const ParsedFile& parse(const std::filesystem::path& file) VT_REQUIRES(mutex_);
    void rememberCached(const std::filesystem::path& directory,
                        const std::vector<std::filesystem::path>& files) VT_REQUIRES(mutex_);
    bool addToConfig(const std::filesystem::path& file) VT_REQUIRES(mutex_);

    std::vector<CTFontFace> builtInFaces_; // found by the constructor, unchanged afterwards
    mutable Foundation::Mutex mutex_;
    std::vector<Registration> registrations_ VT_GUARDED_BY(mutex_);
    std::vector<ParsedFile> parsedFiles_ VT_GUARDED_BY(mutex_);
    std::vector<std::filesystem::path> addedFiles_ VT_GUARDED_BY(mutex_);
    void* config_ = nullptr; // FcConfig*
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
};

} // namespace CoreText
