/*
 * Both lookups settle the zone and locale first, put them in a key, and leave finding or building
 * the formatter to one private method. The map and its mutex are the shared state, and entries
 * stay for the life of the cache.
 */
#include "DateCalendar/Classes/Model/DateFormatterCache.h"

#include "Foundation/Calendar.h"
#include "Foundation/Locale.h"

using namespace Foundation;

namespace DateCalendar {

namespace {

const char* const posixLocaleIdentifier = "en_US_POSIX";

} // namespace

DateFormatterCache& DateFormatterCache::current() {
    static DateFormatterCache cache;
    return cache;
}

std::shared_ptr<DateFormatter>
DateFormatterCache::cachedDateFormatter(const std::string& format, const std::optional<TimeZone>& timeZone,
                                        Style style) {
    // Resolved before the key is made, so a request without a zone shares its entry with one that
    // names the device's zone.
    const auto zone = timeZone.value_or(TimeZone::current());
    const auto locale =
        style == Style::posix ? std::string(posixLocaleIdentifier) : Locale::current().identifier();
    return formatter({false, format, zone.identifier(), locale, style}, zone);
}

std::shared_ptr<DateFormatter>
DateFormatterCache::cachedTemplateDateFormatter(const std::string& dateTemplate) {
    const auto zone = TimeZone::current();
    // The template flag keeps a template apart from a pattern with the same text.
    return formatter({true, dateTemplate, zone.identifier(), Locale::current().identifier(), Style::device},
                     zone);
}

std::size_t DateFormatterCache::count() const {
    Foundation::MutexLock lock(mutex_);
    return cachedDateFormatters_.size();
}

std::shared_ptr<DateFormatter> DateFormatterCache::formatter(const Key& key,
                                                             const std::optional<TimeZone>& zone) {
    // Held through the build as well, so two threads asking for the same new key get one
    // formatter, not two.
    Foundation::MutexLock lock(mutex_);
    if (auto found = cachedDateFormatters_.find(key); found != cachedDateFormatters_.end())
        return found->second;
    auto made = std::make_shared<DateFormatter>();
    made->setLocale(Locale(key.localeIdentifier));
    if (key.style == Style::posix)
        made->setCalendar(Calendar(Calendar::Identifier::gregorian));
    if (zone)
        made->setTimeZone(*zone);
    // The locale is set before this, because a template is turned into a pattern for the locale
    // the formatter has at that moment.
    if (key.isTemplate)
        made->setLocalizedDateFormatFromTemplate(key.text);
    else
        made->setDateFormat(key.text);
    cachedDateFormatters_.emplace(key, made);
    return made;
}

} // namespace DateCalendar
