/*
 * Turns a font file or a face list into faces and hands them to the shared FontLibrary, which
 * holds the registry. Registration settles the canonical path first, then reads the header line to
 * choose between the two formats, and adds faces only once the whole file has been understood.
 * Unregistration finds the entry by that same path. The scope argument is unnamed in both calls
 * and has no effect.
 */
#include "CoreText/CTFontManager.h"

#include "CoreText/FontLibrary.h"

#include <fstream>
#include <sstream>

namespace CoreText {

namespace {

constexpr const char* faceListHeader = "vantra-font-faces 1";

// Returns false in every case, so callers can report and leave in one statement; a null `error`
// just drops the details.
bool fail(std::optional<CFError>* error, int64_t code, std::string description) {
    if (error)
        *error = CFError{kCTFontManagerErrorDomain, code, std::move(description)};
    return false;
}

// An absolute name is returned unchecked, and a missing file then shows up as having no faces. A
// relative name found in neither directory gives an empty path.
std::filesystem::path locate(const std::filesystem::path& listFile, const std::filesystem::path& name) {
    if (name.is_absolute())
        return name;
    for (const auto& dir : {listFile.parent_path(), FontLibrary::systemFontDirectory()}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / name, ec))
            return dir / name;
    }
    return {};
}

// Parses a face list; on any malformed line or missing font the whole list is rejected.
std::optional<std::string> readFaceList(const std::filesystem::path& file, std::vector<CTFontFace>& faces,
                                        std::vector<std::filesystem::path>& fontFiles) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string keyword, name, fontName, extra;
        // Blank lines and lines whose first word starts with "#" are skipped but still counted.
        if (!(words >> keyword) || keyword.starts_with("#"))
            continue;
        // The read of `extra` has to fail: a fourth word makes the line malformed, so font file
        // names cannot contain spaces.
        if (keyword != "face" || !(words >> name >> fontName) || (words >> extra))
            return "line " + std::to_string(lineNumber) + " is not \"face <name> <font file>\"";
        const auto fontFile = locate(file, fontName);
        const auto found =
            fontFile.empty() ? std::vector<CTFontFace>{} : FontLibrary::shared().queryFaces(fontFile);
        if (found.empty())
            return "line " + std::to_string(lineNumber) + ": no font at " + fontName;
        // Only the file's first face is published. Its render family, weight and slant stay as
        // they were read, so the new names still draw with the installed font.
        CTFontFace face = found.front();
        face.postScriptName = name;
        // "Foo-Bold" gives family "Foo"; without a hyphen, find returns npos and the whole name
        // becomes the family.
        face.familyName = name.substr(0, name.find('-'));
        faces.push_back(face);
        fontFiles.push_back(fontFile);
    }
    if (faces.empty())
        return std::string("the face list names no face");
    return std::nullopt;
}

// The file's canonical path (registrations are keyed by it), or empty when there is no such file.
std::filesystem::path existingFile(const std::filesystem::path& fontURL) {
    std::error_code ec;
    // Resolves symbolic links, so a link and its target share one registration. A missing file
    // need not fail here, hence the separate check for a regular file.
    auto path = std::filesystem::weakly_canonical(fontURL, ec);
    if (ec || !std::filesystem::is_regular_file(path, ec))
        return {};
    return path;
}

} // namespace

bool CTFontManagerRegisterFontsForURL(const std::filesystem::path& fontURL, CTFontManagerScope,
                                      std::optional<CFError>* error) {
    const auto path = existingFile(fontURL);
    if (path.empty())
        return fail(error, kCTFontManagerErrorFileNotFound,
                    "The file " + fontURL.string() + " does not exist.");

    std::vector<CTFontFace> faces;
    std::vector<std::filesystem::path> fontFiles;
    std::string header;
    // Leading white space is skipped, then the line must equal the header exactly; anything else
    // is tried as a font.
    std::getline(std::ifstream(path) >> std::ws, header);
    if (header == faceListHeader) {
        if (auto problem = readFaceList(path, faces, fontFiles))
            return fail(error, kCTFontManagerErrorInvalidFontData,
                        "Invalid face list " + path.string() + ": " + *problem);
    } else {
        faces = FontLibrary::shared().queryFaces(path);
        if (faces.empty())
            return fail(error, kCTFontManagerErrorUnrecognizedFormat,
                        "The file " + path.string() + " is not a font.");
        fontFiles.push_back(path);
    }
    // Registered under the given file's path, so a face list is keyed by the list and not by the
    // fonts it names.
    switch (FontLibrary::shared().addFaces(path, faces, fontFiles)) {
    case FontLibrary::AddResult::added:
        return true;
    case FontLibrary::AddResult::alreadyRegistered:
        return fail(error, kCTFontManagerErrorAlreadyRegistered,
                    "The file " + path.string() + " is already registered.");
    case FontLibrary::AddResult::invalid:
        break;
    }
    return fail(error, kCTFontManagerErrorInvalidFontData,
                "The fonts of " + path.string() + " could not be loaded.");
}

bool CTFontManagerUnregisterFontsForURL(const std::filesystem::path& fontURL, CTFontManagerScope,
                                        std::optional<CFError>* error) {
    // The file must still exist at this point, since its canonical path is the key to look up.
    const auto path = existingFile(fontURL);
    if (path.empty())
        return fail(error, kCTFontManagerErrorFileNotFound,
                    "The file " + fontURL.string() + " does not exist.");
    if (!FontLibrary::shared().removeFaces(path))
        return fail(error, kCTFontManagerErrorNotRegistered,
                    "The file " + path.string() + " is not registered.");
    return true;
}

} // namespace CoreText
