#pragma once
// Registering font files for the process, so their faces can be found by PostScript name
// (the platform's CTFontManagerRegisterFontsForURL family of calls).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace CoreText {

enum class CTFontManagerScope { none, process, persistent, session, user };

inline constexpr int64_t kCTFontManagerErrorFileNotFound = 101;
inline constexpr int64_t kCTFontManagerErrorUnrecognizedFormat = 103;
inline constexpr int64_t kCTFontManagerErrorInvalidFontData = 104;
inline constexpr int64_t kCTFontManagerErrorAlreadyRegistered = 105;
inline constexpr int64_t kCTFontManagerErrorNotRegistered = 201;
inline constexpr const char* kCTFontManagerErrorDomain = "CTFontManagerErrorDomain";

// The error a registration call reports through its out-parameter.
struct CFError {
    std::string domain;
    int64_t code = 0;
    std::string description;
    bool operator==(const CFError&) const = default;
};

// Registers every face of the file. The file is either a font (TrueType/OpenType, collections
// included) or a face list: a text file starting with the line "vantra-font-faces 1" followed by
// lines "face <PostScript name> <font file>", which publishes installed font files under other
// face names (a relative font file is looked up in the directory of the list, then in the
// system font directories). Returns false and fills `error` (when given) on failure; nothing is
// registered then.
bool CTFontManagerRegisterFontsForURL(const std::filesystem::path& fontURL, CTFontManagerScope scope,
                                      std::optional<CFError>* error);
// Removes the file's faces from the registry: their names no longer resolve.
bool CTFontManagerUnregisterFontsForURL(const std::filesystem::path& fontURL, CTFontManagerScope scope,
                                        std::optional<CFError>* error);

} // namespace CoreText
