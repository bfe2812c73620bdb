/*
 * Chooses the current locale and the preferred languages, looking first at process-wide overrides
 * held under one mutex and then at environment variables. The scoped override classes swap a value
 * into that shared state and put the former one back when destroyed, so nested ones must end in
 * reverse order of creation. Names from the environment are stripped of encoding and modifier
 * before use.
 */
#include "Foundation/Locale.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Dates/ICUDateSupport.h"

#include <cstdlib>

namespace Foundation {
namespace {

struct LocaleOverrides {
    Mutex mutex;
    std::optional<Locale> locale VT_GUARDED_BY(mutex);
    std::optional<std::vector<std::string>> languages VT_GUARDED_BY(mutex);
};

LocaleOverrides& overrides() {
    static LocaleOverrides instance;
    return instance;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "de_DE.UTF-8@euro" → "de_DE"; "C", "POSIX" and "" → nothing.
std::optional<std::string> localeFromPOSIXName(std::string name) {
    // The cut comes before the test below, so "C.UTF-8" shrinks to "C" and is rejected too.
    if (auto end = name.find_first_of(".@"); end != std::string::npos)
        name.resize(end);
    if (name.empty() || name == "C" || name == "POSIX")
        return std::nullopt;
    return name;
}

std::string languageTag(std::string identifier) {
    for (auto& c : identifier)
        if (c == '_')
            c = '-';
    return identifier;
}

} // namespace

Locale Locale::current() {
    {
        auto& o = overrides();
        MutexLock lock(o.mutex);
        if (o.locale)
            return *o.locale;
    }
    // Only an unset or empty LC_ALL lets LANG in: LC_ALL=C with LANG=de_DE gives "en_US".
    auto name = environment("LC_ALL");
    if (name.empty())
        name = environment("LANG");
    return Locale(localeFromPOSIXName(name).value_or("en_US"));
}

std::vector<std::string> Locale::preferredLanguages() {
    {
        auto& o = overrides();
        MutexLock lock(o.mutex);
        // An empty override counts as none, which keeps the result from being empty.
        if (o.languages && !o.languages->empty())
            return *o.languages;
    }
    std::vector<std::string> languages;
    auto list = environment("LANGUAGE");
    // For "de:en", start goes 0, 3, 6 and the loop ends; empty entries, as after a trailing colon,
    // are dropped by localeFromPOSIXName.
    for (std::size_t start = 0; start <= list.size();) {
        auto end = std::min(list.find(':', start), list.size());
        if (auto name = localeFromPOSIXName(list.substr(start, end - start)))
            languages.push_back(languageTag(*name));
        start = end + 1;
    }
    // current() locks the overrides mutex itself, so it is called after the block above has
    // released it.
    if (languages.empty())
        languages.push_back(languageTag(current().identifier()));
    return languages;
}

std::optional<std::string> Locale::languageCode() const {
    std::string code = detail::icuLocale(*this).getLanguage();
    return code.empty() ? std::nullopt : std::optional(code);
}

std::optional<std::string> Locale::regionCode() const {
    std::string code = detail::icuLocale(*this).getCountry();
    return code.empty() ? std::nullopt : std::optional(code);
}

ScopedLocaleOverride::ScopedLocaleOverride(Locale locale) {
    auto& o = overrides();
    MutexLock lock(o.mutex);
    // A moved-from optional still holds a value, so the assignment below must follow.
    previous_ = std::move(o.locale);
    o.locale = std::move(locale);
}

ScopedLocaleOverride::~ScopedLocaleOverride() {
    auto& o = overrides();
    MutexLock lock(o.mutex);
    o.locale = std::move(previous_);
}

ScopedPreferredLanguagesOverride::ScopedPreferredLanguagesOverride(std::vector<std::string> languages) {
    auto& o = overrides();
    MutexLock lock(o.mutex);
    previous_ = std::move(o.languages);
    o.languages = std::move(languages);
}

ScopedPreferredLanguagesOverride::~ScopedPreferredLanguagesOverride() {
    auto& o = overrides();
    MutexLock lock(o.mutex);
    o.languages = std::move(previous_);
}

} // namespace Foundation
