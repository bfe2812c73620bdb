/*
 * Finds bundles, the files in them and their localised texts. A text lookup asks which
 * localisations to search, by matching the preferred languages against the ".lproj" folders, and
 * then reads each one's table, parsed on first use and kept. `sharedMutex` guards the process-wide
 * bundles and the language override, while a bundle's `mutex_` guards its own caches. No method
 * calls another that takes the same mutex while it holds it, and changes must keep to that or they
 * deadlock. Filled caches are not cleared or replaced, so references into them stay valid as long
 * as the bundle lives.
 */
#include "Foundation/Bundle.h"

#include "Foundation/FatalError.h"
#include "Foundation/LogSink.h"
#include "Foundation/ProcessInfo.h"
#include "Foundation/PropertyListSerialization.h"
#include "Foundation/StringsTable.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Foundation {

namespace fs = std::filesystem;

namespace {

// The one place problems with bundle files are reported.
void reportProblem(std::string message) {
    LogSink::write({.level = LogLevel::error,
                    .subsystem = "Foundation",
                    .category = "Bundle",
                    .message = std::move(message)});
}

// The kernel keeps this link to the running binary, so the result does not depend on how the
// program was started. When the link cannot be read the current folder stands in, and the path is
// empty if that fails too.
fs::path executableFolder() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

std::vector<fs::path> moduleCandidates() {
    // The variable replaces the search instead of leading it, so a bundle near the executable is
    // not picked up when the named folder lacks one. An empty value counts as unset.
    if (auto override = ProcessInfo::processInfo().environmentValue("VANTRA_RESOURCES");
        override && !override->empty()) {
        return {fs::path(*override) / Bundle::resourceBundleName};
    }
    std::vector<fs::path> candidates;
    fs::path folder = executableFolder();
    // Level 0 is the executable's own folder, then come three parents: "/a/b/c/d" gives
    // "/a/b/c/d", "/a/b/c", "/a/b" and "/a". The root is its own parent, so the break below keeps
    // it from being listed again.
    for (int level = 0; level < 4 && !folder.empty(); ++level) {
        candidates.push_back(folder / Bundle::resourceBundleName);
        if (folder == folder.parent_path())
            break;
        folder = folder.parent_path();
    }
    return candidates;
}

// "de_DE.UTF-8" → "de-DE"; "C" and "POSIX" name no language.
std::optional<std::string> languageFromLocale(std::string text) {
    // Cuts the encoding and the modifier: "de_DE@euro" becomes "de_DE". With neither present,
    // find_first_of gives npos and the whole text is kept.
    text = text.substr(0, text.find_first_of(".@"));
    if (text.empty() || text == "C" || text == "POSIX")
        return std::nullopt;
    std::replace(text.begin(), text.end(), '_', '-');
    return text;
}

std::vector<std::string> languagesFromEnvironment() {
    auto& info = ProcessInfo::processInfo();
    std::vector<std::string> languages;
    // A colon-separated list: "de_AT:C:en" gives "de-AT" and "en". If no entry names a language,
    // the single-locale variables below decide.
    if (auto list = info.environmentValue("LANGUAGE")) {
        std::stringstream stream(*list);
        for (std::string item; std::getline(stream, item, ':');) {
            if (auto language = languageFromLocale(item))
                languages.push_back(*language);
        }
        if (!languages.empty())
            return languages;
    }
    // A variable that names no language does not end the search: LC_ALL=C with LANG=de_DE.UTF-8
    // gives "de-DE".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = info.environmentValue(name)) {
            if (auto language = languageFromLocale(*value))
                return {*language};
        }
    }
    return languages;
}

// For comparing only, so that "de_AT" and "de-at" are equal. The lambda takes unsigned char
// because std::tolower is undefined for negative values.
std::string lowercasedLanguage(std::string text) {
    std::replace(text.begin(), text.end(), '_', '-');
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A relative path that stays inside the folder it is joined to.
bool staysInside(const fs::path& relative) {
    if (relative.is_absolute() || relative.has_root_name())
        return false;
    // Any ".." is refused, even in "a/../b", which would end up inside again.
    return std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
}

Mutex sharedMutex;
std::shared_ptr<Bundle> mainBundle VT_GUARDED_BY(sharedMutex);
std::shared_ptr<Bundle> moduleBundle VT_GUARDED_BY(sharedMutex);
// nullopt leaves the choice to the environment, while an empty list is an override that prefers no
// language.
std::optional<std::vector<std::string>> languagesOverride VT_GUARDED_BY(sharedMutex);

} // namespace

std::shared_ptr<Bundle> Bundle::main() {
    MutexLock lock(sharedMutex);
    if (!mainBundle)
        mainBundle = std::make_shared<Bundle>(executableFolder());
    return mainBundle;
}

std::shared_ptr<Bundle> Bundle::findModule() {
    for (const auto& candidate : moduleCandidates()) {
        std::error_code ec;
        // The error_code overload makes a candidate that cannot be examined count as missing
        // instead of throwing. `canonical` then resolves links, so the bundle's path is that of
        // the real folder.
        if (fs::is_directory(candidate, ec))
            return std::make_shared<Bundle>(fs::canonical(candidate, ec));
    }
    return nullptr;
}

std::shared_ptr<Bundle> Bundle::module() {
    MutexLock lock(sharedMutex);
    if (moduleBundle)
        return moduleBundle;
    // Called with `sharedMutex` held, which works because findModule takes no lock. A bundle that
    // is found is kept for later calls.
    moduleBundle = findModule();
    if (!moduleBundle) {
        std::string searched;
        for (const auto& candidate : moduleCandidates())
            searched += (searched.empty() ? "" : ", ") + candidate.string();
        fatalError(std::string("could not load the resource bundle ") + resourceBundleName + " (looked in " +
                   searched + "; set VANTRA_RESOURCES to the folder that holds it)");
    }
    return moduleBundle;
}

void Bundle::setMain(std::shared_ptr<Bundle> bundle) {
    MutexLock lock(sharedMutex);
    mainBundle = std::move(bundle);
}

void Bundle::setModule(std::shared_ptr<Bundle> bundle) {
    MutexLock lock(sharedMutex);
    moduleBundle = std::move(bundle);
}

std::vector<std::string> Bundle::preferredLanguages() {
    {
        // The list is copied out under the lock, since setPreferredLanguages may replace it as
        // soon as the lock is released.
        MutexLock lock(sharedMutex);
        if (languagesOverride)
            return *languagesOverride;
    }
    return languagesFromEnvironment();
}

void Bundle::setPreferredLanguages(std::optional<std::vector<std::string>> languages) {
    MutexLock lock(sharedMutex);
    languagesOverride = std::move(languages);
}

Bundle::Bundle(fs::path path) : path_(std::move(path)) {}

const PropertyListValue::Dictionary& Bundle::infoDictionary() const {
    MutexLock lock(mutex_);
    if (!info_) {
        // Filled with an empty dictionary before reading, so a missing or broken file is
        // remembered and not read or reported again.
        info_.emplace();
        const auto file = path_ / "Info.plist";
        std::error_code ec;
        if (fs::exists(file, ec)) {
            try {
                auto root = PropertyListSerialization::propertyList(file);
                if (root.dictionary()) {
                    *info_ = *root.dictionary();
                } else {
                    reportProblem(file.string() + " does not hold a dictionary");
                }
            } catch (const PropertyListError& error) {
                reportProblem(error.what());
            }
        }
    }
    return *info_;
}

std::optional<PropertyListValue> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    const auto& info = infoDictionary();
    auto it = info.find(key);
    if (it == info.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    auto value = objectForInfoDictionaryKey("CFBundleIdentifier");
    if (!value || !value->string())
        return std::nullopt;
    return *value->string();
}

// Tries the bundle's own folder first, then each localisation folder, and returns the first hit.
// With "de" and "en" searched, "Home.txt" in "pages" is looked for as pages/Home.txt,
// de.lproj/pages/Home.txt and en.lproj/pages/Home.txt.
std::optional<fs::path> Bundle::path(const std::string& name, const std::string& ext,
                                     const std::string& subdirectory) const {
    if (name.empty())
        return std::nullopt;
    // The extension may come with or without its dot: "plist" and ".plist" both give ".plist".
    const std::string suffix = ext.empty() ? "" : (ext.front() == '.' ? ext : "." + ext);
    const fs::path relative = fs::path(subdirectory) / (name + suffix);
    // Checking the joined path covers all three arguments at once. An absolute `name` replaces
    // `subdirectory` in the join, so it still shows up as absolute here.
    if (!staysInside(relative))
        return std::nullopt;
    std::vector<fs::path> folders{path_};
    for (const auto& localization : preferredLocalizations())
        folders.push_back(path_ / (localization + ".lproj"));
    for (const auto& folder : folders) {
        std::error_code ec;
        if (fs::exists(folder / relative, ec))
            return folder / relative;
    }
    return std::nullopt;
}

std::optional<URL> Bundle::url(const std::string& name, const std::string& ext,
                               const std::string& subdirectory) const {
    auto file = path(name, ext, subdirectory);
    if (!file)
        return std::nullopt;
    return URL::fileURLWithPath(file->string());
}

std::vector<std::string> Bundle::localizations() const {
    MutexLock lock(mutex_);
    if (localizations_)
        return *localizations_;
    // Stored before the scan, so a folder that cannot be read gives an empty list that is kept.
    auto& result = localizations_.emplace();
    std::error_code ec;
    for (fs::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".lproj" && it->is_directory(ec))
            result.push_back(it->path().stem().string());
    }
    // Directory order is unspecified. Sorting also fixes which folder wins when two names differ
    // only in case.
    std::sort(result.begin(), result.end());
    return result;
}

std::string Bundle::developmentLocalization() const {
    auto value = objectForInfoDictionaryKey("CFBundleDevelopmentRegion");
    if (value && value->string() && !value->string()->empty())
        return *value->string();
    return "en";
}

// Gives at most two entries. With folders "de" and "en", development language "en" and preferred
// languages "fr" and "de-AT", "fr" matches nothing, "de-AT" falls back to "de", and the result is
// "de", "en".
std::vector<std::string> Bundle::preferredLocalizations() const {
    const auto available = localizations();
    // Returns the folder's own spelling, not the wanted one, because it becomes part of a path and
    // file systems may be case-sensitive.
    auto find = [&](const std::string& wanted) -> std::optional<std::string> {
        for (const auto& localization : available) {
            if (lowercasedLanguage(localization) == lowercasedLanguage(wanted))
                return localization;
        }
        return std::nullopt;
    };
    std::vector<std::string> order;
    for (const auto& language : preferredLanguages()) {
        auto match = find(language);
        // "de-AT" falls back to "de".
        if (!match)
            match = find(language.substr(0, language.find_first_of("-_")));
        if (match) {
            order.push_back(*match);
            // Only the first language with a match is used. Later ones are not searched as further
            // fallbacks.
            break;
        }
    }
    const auto development = find(developmentLocalization());
    if (development && (order.empty() || order.front() != *development))
        order.push_back(*development);
    // "Base" is used only when neither a preferred language nor the development language has a
    // folder.
    if (order.empty()) {
        if (auto base = find("Base"))
            order.push_back(*base);
    }
    return order;
}

// The reference outlives the lock because std::map does not move its entries when others are
// added, and none are removed.
const Bundle::Table& Bundle::table(const std::string& localization, const std::string& name) const {
    const std::string cacheKey = localization + "/" + name;
    MutexLock lock(mutex_);
    auto cached = tables_.find(cacheKey);
    if (cached != tables_.end())
        return cached->second;
    // The entry is created before reading, so a missing or faulty table is remembered as empty and
    // its file is not opened again.
    Table& result = tables_[cacheKey];
    const auto file = path_ / (localization + ".lproj") / (name + ".strings");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return result;
    Data data(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    try {
        result = StringsTable::parse(data);
    } catch (const StringsTableError& error) {
        reportProblem(file.string() + ": " + error.what() + "; the table is not used");
    }
    return result;
}

std::string Bundle::localizedString(const std::string& key, const std::string& value,
                                    const std::optional<std::string>& tableName) const {
    const std::string name = tableName && !tableName->empty() ? *tableName : "Localizable";
    // A table name that would leave the bundle skips the search and ends in the fallback text.
    if (staysInside(name)) {
        for (const auto& localization : preferredLocalizations()) {
            const auto& entries = table(localization, name);
            // An entry with an empty text still counts as found and gives an empty string.
            if (auto it = entries.find(key); it != entries.end())
                return it->second;
        }
    }
    return value.empty() ? key : value;
}

std::string NSLocalizedString(const std::string& key, const std::optional<std::string>& tableName,
                              const std::shared_ptr<Bundle>& bundle, const std::string& value,
                              const std::string&) {
    return (bundle ? bundle : Bundle::main())->localizedString(key, value, tableName);
}

} // namespace Foundation
