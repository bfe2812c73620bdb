#pragma once
// A locale by its identifier ("en_US", "de_DE", "en_US_POSIX", "th_TH@calendar=buddhist"): it
// decides month and weekday names, date and number layouts and, through its "calendar" keyword,
// the device calendar. `current()` comes from $LC_ALL / $LANG ("C", "POSIX" and unset mean
// "en_US", the app's development region); tests pin it with ScopedLocaleOverride.

#include <optional>
#include <string>
#include <vector>

namespace Foundation {

class Locale {
public:
    explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}

    static Locale current();
    // The user's languages, most preferred first, as language tags ("en-US", "de"). Never empty.
    static std::vector<std::string> preferredLanguages();

    const std::string& identifier() const { return identifier_; }
    std::optional<std::string> languageCode() const;
    std::optional<std::string> regionCode() const;

    bool operator==(const Locale&) const = default;

private:
    std::string identifier_;
};

// Makes Locale::current() return `locale` for the lifetime of the object.
class ScopedLocaleOverride {
public:
    explicit ScopedLocaleOverride(Locale locale);
    ~ScopedLocaleOverride();
    ScopedLocaleOverride(const ScopedLocaleOverride&) = delete;
    ScopedLocaleOverride& operator=(const ScopedLocaleOverride&) = delete;

private:
    std::optional<Locale> previous_;
};

// Makes Locale::preferredLanguages() return `languages` for the lifetime of the object.
class ScopedPreferredLanguagesOverride {
public:
    explicit ScopedPreferredLanguagesOverride(std::vector<std::string> languages);
    ~ScopedPreferredLanguagesOverride();
    ScopedPreferredLanguagesOverride(const ScopedPreferredLanguagesOverride&) = delete;
    ScopedPreferredLanguagesOverride& operator=(const ScopedPreferredLanguagesOverride&) = delete;

private:
    std::optional<std::vector<std::string>> previous_;
};

} // namespace Foundation
