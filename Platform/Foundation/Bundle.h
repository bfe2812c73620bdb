#pragma once
// A folder of resources with an Info.plist and localised ".strings" tables in "<language>.lproj"
// subfolders.
//
// Where the bundles are:
// - `main()`: the folder of the running executable (its Info.plist, if any, beside it).
// - `module()`: the resource bundle, a folder named "VantraCore_VantraCore" (the repository's
//   Resources/VantraCore_VantraCore). When $VANTRA_RESOURCES is set, only
//   "$VANTRA_RESOURCES/VantraCore_VantraCore" is used; otherwise the folder is looked for next to
//   the executable and then in up to three parent folders. The build puts a link to the source
//   folder at the top of the build tree, which every test, benchmark and app binary there finds.
//   A missing resource bundle stops the program (`findModule()` is the non-fatal lookup).

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/PropertyListValue.h"
#include "Foundation/URL.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Foundation {

class Bundle {
public:
    static constexpr const char* resourceBundleName = "VantraCore_VantraCore";

    static std::shared_ptr<Bundle> main();
    // The resource bundle; fatal error with the folders searched when it is missing.
    static std::shared_ptr<Bundle> module();
    // A fresh search for the resource bundle; nullptr when missing.
    static std::shared_ptr<Bundle> findModule();
    // Tests: install other bundles; nullptr restores the default on next use.
    static void setMain(std::shared_ptr<Bundle> bundle);
    static void setModule(std::shared_ptr<Bundle> bundle);

    // The user's languages, most preferred first ("de-DE", "en"). Defaults to $LANGUAGE, else the
    // first of $LC_ALL, $LC_MESSAGES, $LANG that names a language; settable by the locale layer.
    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguages(std::optional<std::vector<std::string>> languages);

    explicit Bundle(std::filesystem::path path);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::filesystem::path& bundlePath() const { return path_; }
    // Info.plist's entries; empty when the file is missing or unreadable (reported once).
    const PropertyListValue::Dictionary& infoDictionary() const;
    std::optional<PropertyListValue> objectForInfoDictionaryKey(const std::string& key) const;
    std::optional<std::string> bundleIdentifier() const;

    // The file "<name>.<ext>" (just `name` when `ext` is empty) in `subdirectory` of the bundle,
    // else in the same place inside the localisation folders in lookup order. Names that would
    // leave the bundle ("..", absolute paths) find nothing.
    std::optional<std::filesystem::path> path(const std::string& name, const std::string& ext = "",
                                              const std::string& subdirectory = "") const;

    // The same file as a file URL.
    std::optional<URL> url(const std::string& name, const std::string& ext = "",
                           const std::string& subdirectory = "") const;

    // Languages with an ".lproj" folder, sorted.
    std::vector<std::string> localizations() const;
    // CFBundleDevelopmentRegion, else "en".
    std::string developmentLocalization() const;
    // The localisations searched, in order: the best match for the preferred languages, then the
    // development language (so a text missing from a translation shows in that language).
    std::vector<std::string> preferredLocalizations() const;

    // The text for `key` in `table` ("Localizable" when none or empty); when no searched
    // localisation has it, `value` if not empty, else the key. A table with a syntax error is
    // reported once and treated as empty.
    std::string localizedString(const std::string& key, const std::string& value = "",
                                const std::optional<std::string>& table = std::nullopt) const;

private:
    using Table = std::map<std::string, std::string>;
    const Table& table(const std::string& localization, const std::string& name) const;

    const std::filesystem::path path_;
    mutable Mutex mutex_;
    mutable std::optional<PropertyListValue::Dictionary> info_ VT_GUARDED_BY(mutex_);
    // Read once: bundles do not change.
    mutable std::optional<std::vector<std::string>> localizations_ VT_GUARDED_BY(mutex_);
    mutable std::map<std::string, Table> tables_ VT_GUARDED_BY(mutex_);
};

// The localised text for `key` in `bundle` (the main bundle when none); `comment` is for translators.
std::string NSLocalizedString(const std::string& key,
                              const std::optional<std::string>& tableName = std::nullopt,
                              const std::shared_ptr<Bundle>& bundle = nullptr, const std::string& value = "",
                              const std::string& comment = "");

} // namespace Foundation
