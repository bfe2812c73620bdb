/*
 * Loads the settings of all environments from JSON files and keeps one immutable copy for the
 * process. The files are merged in the order sources() gives them, later ones replacing single
 * keys of earlier ones, and only the merged result is checked for missing keys and well-formed
 * URLs. The first problem found stops the load with a LoadError that says where it lies; shared()
 * turns that into a fatal error, while direct callers of load() can catch it.
 */
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"

#include "Foundation/Bundle.h"
#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/FatalError.h"
#include "Foundation/ProcessInfo.h"
#include "Foundation/URL.h"
#include "Foundation/URLComponents.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace VantraCore {

namespace fs = std::filesystem;

namespace {

// How a value must look; the URL forms follow how paths are joined to them.
enum class Form { text, baseURL, hostURL, file };

// Describes one setting: its JSON name, the field it fills through a pointer to member, and the
// check its value must pass.
struct Key {
    const char* name;
    std::string EnvironmentValues::*member;
    Form form;
    bool optional = false;
};

// This table drives both directions of the load: a name in a file that has no row is refused, and
// a row that is not optional must have a value in every environment. A new field of
// EnvironmentValues therefore needs a row here to be filled.
constexpr Key keys[] = {
    {"epicBaseURL", &EnvironmentValues::epicBaseURL, Form::baseURL},
    {"hapiBaseURL", &EnvironmentValues::hapiBaseURL, Form::baseURL},
    {"vtwsBaseURL", &EnvironmentValues::vtwsBaseURL, Form::baseURL},
    {"vtwsTenantId", &EnvironmentValues::vtwsTenantId, Form::text},
    {"vtwsClientUserName", &EnvironmentValues::vtwsClientUserName, Form::text},
    {"vtwsClientPassword", &EnvironmentValues::vtwsClientPassword, Form::text},
    {"epicClientId", &EnvironmentValues::epicClientId, Form::text},
    {"redirectUrl", &EnvironmentValues::redirectUrl, Form::hostURL},
    {"googleMapsBaseUrl", &EnvironmentValues::googleMapsBaseUrl, Form::hostURL},
    {"googleAPIKey", &EnvironmentValues::googleAPIKey, Form::text},
    {"caFile", &EnvironmentValues::caFile, Form::file, true},
    {"mapsBaseUrl", &EnvironmentValues::mapsBaseUrl, Form::hostURL, true},
};

// Guards the shared pointer below; the settings object it points to is const and needs no lock
// once built.
Foundation::Mutex sharedMutex;
std::shared_ptr<const EnvironmentSettings> sharedSettings VT_GUARDED_BY(sharedMutex);

// A missing key reads: Environment settings: "prod.epicBaseURL": missing.
[[noreturn]] void fail(const std::string& where, const std::string& problem) {
    throw EnvironmentSettings::LoadError("Environment settings: " + where + ": " + problem);
}

void checkURL(const std::string& where, const std::string& value, Form form) {
    auto components = Foundation::URLComponents::fromString(value);
    if (!components || !components->host() || components->host()->empty())
        fail(where, "not an absolute URL with a host");
    const std::string scheme = components->scheme().value_or("");
    if (scheme == "http") {
        if (!Foundation::isLoopbackHost(*components->host()))
            fail(where, "plain http is allowed only for a server on this machine; use https");
    } else if (scheme != "https") {
        fail(where, "the scheme must be https");
    }
    // Calling back() needs a non-empty value, which load() ensures by refusing empty text before
    // it gets here.
    const bool endsWithSlash = value.back() == '/';
    if (form == Form::baseURL && !endsWithSlash)
        fail(where, "a base URL must end with \"/\"");
    if (form == Form::hostURL && (endsWithSlash || components->path().size() > 0))
        fail(where, "must be a scheme and host without a path or trailing \"/\"");
}

nlohmann::json readObject(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        fail(file.string(), "cannot be read");
    std::stringstream text;
    text << stream.rdbuf();
    // With exceptions switched off, malformed text gives a discarded value, so it is reported as a
    // LoadError naming the file like the other problems.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        fail(file.string(), "not a JSON object");
    return document;
}

} // namespace

// The order matters: the bundled file comes first and the file named by VANTRA_CONFIG last, so
// that the latter overrides. It needs to hold only the keys it changes.
std::vector<fs::path> EnvironmentSettings::sources() {
    std::vector<fs::path> files;
    auto bundled = Foundation::Bundle::module()->path("Environments", "json", "Config");
    // If the bundle lookup finds nothing, the expected path is still listed, so that load() fails
    // with a message naming that path instead of skipping the file.
    files.push_back(
        bundled.value_or(Foundation::Bundle::module()->bundlePath() / "Config/Environments.json"));
    // A variable that is set but empty counts as not set.
    if (auto override = Foundation::ProcessInfo::processInfo().environmentValue("VANTRA_CONFIG");
        override && !override->empty())
        files.emplace_back(*override);
    return files;
}

// Works in two passes: first every file is read and merged, then each environment is built from
// the merged keys. All environments must be complete, including those this process will not use.
EnvironmentSettings EnvironmentSettings::load(const std::vector<fs::path>& files) {
    std::vector<std::string> environments;
    for (auto environment : allCases<Environment>())
        environments.push_back(rawValue(environment));

    // Merge key by key, remembering which file gave each value for the messages.
    std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>> merged;
    for (const auto& file : files) {
        const nlohmann::json document = readObject(file);
        for (const auto& [environment, members] : document.items()) {
            const std::string where = file.string() + ": \"" + environment + "\"";
            if (std::find(environments.begin(), environments.end(), environment) == environments.end())
                fail(where, "not an environment (expected \"prod\", \"dev\" or \"stage\")");
            if (!members.is_object())
                fail(where, "not a JSON object");
            for (const auto& member : members.items()) {
                const std::string& name = member.key();
                const auto& value = member.value();
                const auto known = std::find_if(std::begin(keys), std::end(keys),
                                                [&](const Key& key) { return name == key.name; });
                if (known == std::end(keys))
                    fail(where + "." + name, "not a setting");
                // Applies to optional keys too, so an override file can replace a value but cannot
                // blank one out.
                if (!value.is_string() || value.get_ref<const std::string&>().empty())
                    fail(where + "." + name, "must be non-empty text");
                // If the first file gives prod.epicClientId "a" and the second "b", "b" stays,
                // together with the second file's path. The path is needed below for messages and
                // for resolving relative file names.
                merged[environment][name] = {value.get<std::string>(), file.string()};
            }
        }
    }

    EnvironmentSettings settings;
    for (const auto& environment : environments) {
        EnvironmentValues values;
        for (const auto& key : keys) {
            // For an environment that no file mentions, the index creates an empty map, so the
            // load fails at its first required key.
            auto found = merged[environment].find(key.name);
            if (found == merged[environment].end()) {
                if (key.optional)
                    continue;
                fail("\"" + environment + "." + key.name + "\"", "missing");
            }
            const auto& [value, file] = found->second;
            // With "ca.pem" named in "/etc/app/env.json" the value becomes "/etc/app/ca.pem",
            // whatever the working directory is.
            if (key.form == Form::file) {
                // A relative path is read from the folder of the file that names it.
                const fs::path path(value);
                values.*key.member =
                    path.is_absolute() ? value : (fs::path(file).parent_path() / path).string();
                continue;
            }
            if (key.form != Form::text)
                checkURL(file + ": \"" + environment + "." + key.name + "\"", value, key.form);
            values.*key.member = value;
        }
        settings.values_.emplace(environment, std::move(values));
    }
    return settings;
}

// load() stores an entry for every Environment name, so an unknown name is a programming error and
// ends the process.
const EnvironmentValues& EnvironmentSettings::values(std::string_view environment) const {
    auto found = values_.find(environment);
    if (found == values_.end())
        Foundation::fatalError("Environment settings: no environment \"" + std::string(environment) + "\"");
    return found->second;
}

// The lock is held during the load, so threads that arrive together on first use wait for one load
// and get the same object. A caller that keeps the returned pointer keeps its settings alive even
// after setShared() replaces them.
std::shared_ptr<const EnvironmentSettings> EnvironmentSettings::shared() {
    Foundation::MutexLock lock(sharedMutex);
    if (!sharedSettings) {
        try {
            sharedSettings = std::make_shared<const EnvironmentSettings>(load(sources()));
        } catch (const LoadError& error) {
            Foundation::fatalError(error.what());
        }
    }
    return sharedSettings;
}

// Called before the first shared(), this avoids reading the files at all. A null pointer clears
// the copy, and the next shared() loads the files again.
void EnvironmentSettings::setShared(std::shared_ptr<const EnvironmentSettings> settings) {
    Foundation::MutexLock lock(sharedMutex);
    sharedSettings = std::move(settings);
}

} // namespace VantraCore
