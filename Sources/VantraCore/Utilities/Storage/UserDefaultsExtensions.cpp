/*
 * Reads and writes three typed settings in the user defaults passed in, under string keys listed
 * in one enumeration. The feature record goes through the JSON helpers, while the flag and the
 * environment name are stored as plain property-list values.
 */
#include "VantraCore/Utilities/Storage/UserDefaultsExtensions.h"

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

namespace {

enum class Keys { appFeatureEntity, hasRunBefore, environment };

} // namespace

// Stands outside the unnamed namespace because a specialisation must be declared in a namespace
// enclosing its template. The strings name stored entries: changing one leaves values saved under
// the old string unread.
template <> struct RawValues<Keys> {
    static constexpr std::pair<Keys, std::string_view> cases[] = {
        {Keys::appFeatureEntity, "appFeatureEntity"},
        {Keys::hasRunBefore, "hasRunBefore"},
        {Keys::environment, "environment"},
    };
};

std::optional<AppFeatureEntity> appFeatureEntity(const Foundation::UserDefaults& defaults) {
    return getCodable<AppFeatureEntity>(defaults, rawValue(Keys::appFeatureEntity));
}

void setAppFeatureEntity(Foundation::UserDefaults& defaults, const std::optional<AppFeatureEntity>& value) {
    saveCodable(defaults, value, rawValue(Keys::appFeatureEntity));
}

bool hasRunBefore(const Foundation::UserDefaults& defaults) {
    return defaults.boolForKey(rawValue(Keys::hasRunBefore));
}

void setHasRunBefore(Foundation::UserDefaults& defaults, bool value) {
    defaults.set(Foundation::PropertyListValue(value), rawValue(Keys::hasRunBefore));
}

std::optional<std::string> environment(const Foundation::UserDefaults& defaults) {
    return defaults.stringForKey(rawValue(Keys::environment));
}

void setEnvironment(Foundation::UserDefaults& defaults, const std::optional<std::string>& value) {
    // Unlike the feature record, whose absent value is stored as a JSON null, an absent
    // environment leaves no entry behind.
    if (value)
        defaults.set(Foundation::PropertyListValue(*value), rawValue(Keys::environment));
    else
        defaults.removeObject(rawValue(Keys::environment));
}

} // namespace VantraCore
