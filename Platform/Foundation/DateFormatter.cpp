/*
 * Formats and parses dates through one ICU formatter that is kept between calls. Setters only
 * store a setting and mark the cached state stale; the next call that needs the formatter or its
 * pattern rebuilds everything derived under the same lock. Formatting writes the date into a
 * reusable calendar, while parsing works on a throwaway clone. Patterns come from explicit text,
 * from a pair of styles or from a template, and the last of these to be set decides which one is
 * used.
 */
#include "Foundation/DateFormatter.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Dates/ICUDateSupport.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>

#include <cmath>
#include <map>

namespace Foundation {
namespace {

const icu::UnicodeString narrowNoBreakSpace(static_cast<UChar>(0x202F));
const icu::UnicodeString space(static_cast<UChar>(0x20));

// Edits the caller's pattern in place and returns that same object, so later uses of the variable
// see the plain spaces too.
icu::UnicodeString& withPlainSpaces(icu::UnicodeString& pattern) {
    return pattern.findAndReplace(narrowNoBreakSpace, space);
}

icu::DateFormat::EStyle icuStyle(DateFormatter::Style style) {
    switch (style) {
    case DateFormatter::Style::none:
        return icu::DateFormat::kNone;
    case DateFormatter::Style::short_:
        return icu::DateFormat::kShort;
    case DateFormatter::Style::medium:
        return icu::DateFormat::kMedium;
    case DateFormatter::Style::long_:
        return icu::DateFormat::kLong;
    case DateFormatter::Style::full:
        return icu::DateFormat::kFull;
    }
    return icu::DateFormat::kNone;
}

// Pattern generators load a locale's whole skeleton table: one per locale per process.
std::string bestPattern(const icu::Locale& locale, const std::string& skeleton) {
    // This lock is taken while a formatter's own mutex is held. Nothing in here locks a formatter,
    // so the order cannot reverse and deadlock.
    static struct {
        Mutex mutex;
        std::map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> byLocale VT_GUARDED_BY(mutex);
    } generators;
    MutexLock lock(generators.mutex);
    // The lookup inserts an empty entry for a new locale. If creation fails the entry stays empty
    // and the next call tries again.
    auto& generator = generators.byLocale[locale.getName()];
    UErrorCode status = U_ZERO_ERROR;
    if (!generator)
        generator.reset(icu::DateTimePatternGenerator::createInstance(locale, status));
    // On failure the template itself serves as the pattern, so the caller still gets its fields,
    // though not in the locale's order.
    if (!generator || U_FAILURE(status))
        return skeleton;
    auto pattern = generator->getBestPattern(detail::toICU(skeleton), status);
    if (U_FAILURE(status))
        return skeleton;
    return detail::fromICU(withPlainSpaces(pattern));
}

// The instant that supplies the fields a parsed text lacks. It is Gregorian whatever calendar the
// formatter uses.
UDate midnightOf2000(const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zone, icu::Locale::getRoot(), status);
    // A new calendar holds the current time; without clearing it, the time of day would leak into
    // the result.
    calendar.clear();
    calendar.set(2000, UCAL_JANUARY, 1);
    return calendar.getTime(status);
}

} // namespace

// Settings come first, then the state that build() derives from them. The one mutex guards both,
// so a rebuild never sees half a change.
struct DateFormatter::Impl {
    Impl() : locale(Locale::current()), zone(TimeZone::current()) {}

    mutable Mutex mutex;
    std::string pattern VT_GUARDED_BY(mutex);
    // Chooses the source build() reads: the styles when true, the pattern when false. The unused
    // one stays stored.
    bool usesStyles VT_GUARDED_BY(mutex) = false;
    Style dateStyle VT_GUARDED_BY(mutex) = Style::none;
    Style timeStyle VT_GUARDED_BY(mutex) = Style::none;
    Locale locale VT_GUARDED_BY(mutex);
    TimeZone zone VT_GUARDED_BY(mutex);
    // Empty means the calendar is worked out from the locale and zone at each use, so it follows
    // later changes to either.
    std::optional<Calendar> calendar VT_GUARDED_BY(mutex);
    bool lenient VT_GUARDED_BY(mutex) = false;

    // Built from the settings above on first use after a change.
    bool built VT_GUARDED_BY(mutex) = false;
    // Null after a build when both styles are none or ICU rejects the pattern; formatting then
    // gives an empty string and parsing gives nil.
    std::unique_ptr<icu::SimpleDateFormat> formatter VT_GUARDED_BY(mutex);
    // Formatting through this calendar spares the clone ICU makes of its own on every call.
    std::unique_ptr<icu::Calendar> formatCalendar VT_GUARDED_BY(mutex);
    std::string effectivePattern VT_GUARDED_BY(mutex);
    bool patternHasNarrowSpace VT_GUARDED_BY(mutex) = false;
    UDate defaultDate VT_GUARDED_BY(mutex) = 0;

    // Every setter calls this after storing its value; otherwise the old formatter would stay in
    // use.
    void changed() VT_REQUIRES(mutex) { built = false; }
    Calendar effectiveCalendar() const VT_REQUIRES(mutex) {
        return calendar ? *calendar : detail::makeLocaleCalendar(locale, zone);
    }
    void build() VT_REQUIRES(mutex);
    std::optional<UDate> parse(const icu::UnicodeString& text, bool lenientCalendar,
                               const icu::TimeZone* zone) VT_REQUIRES(mutex);
};

void DateFormatter::Impl::build() {
    // Set before the work, so a configuration that fails is not retried on every call, only after
    // the next change.
    built = true;
    formatter.reset();
    auto cal = effectiveCalendar();
    auto icuLocale = detail::icuLocale(locale, cal.identifier());
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString icuPattern;
    // With styles in use and both none, neither branch runs: the formatter stays null and the
    // pattern empty.
    if (usesStyles && (dateStyle != Style::none || timeStyle != Style::none)) {
        std::unique_ptr<icu::DateFormat> styled(
            icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), icuLocale));
        // Only a SimpleDateFormat exposes its pattern. If ICU returns another kind, `styled`
        // deletes it and no formatter is set.
        if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(styled.get())) {
            simple->toPattern(icuPattern);
            // The replacement also changes icuPattern, so the effective pattern stored below
            // matches what the formatter applies.
            simple->applyPattern(withPlainSpaces(icuPattern));
            // Ownership moves from `styled` to `formatter`; the release that follows prevents a
            // double delete.
            formatter.reset(simple);
            styled.release();
        }
    } else if (!usesStyles) {
        // Explicit patterns and template results are applied as stored. A U+202F written by the
        // caller survives, and parsing then demands it in the text.
        icuPattern = detail::toICU(pattern);
        formatter = std::make_unique<icu::SimpleDateFormat>(icuPattern, icuLocale, status);
        if (U_FAILURE(status))
            formatter.reset();
    }
    effectivePattern = detail::fromICU(icuPattern);
    patternHasNarrowSpace = icuPattern.indexOf(narrowNoBreakSpace) >= 0;
    const auto& icuZone = detail::icuTimeZone(zone);
    defaultDate = midnightOf2000(icuZone);
    if (!formatter)
        return;
    auto icuCalendar = detail::makeICUCalendar(cal);
    // The calendar must be adopted first, because the zone and leniency set next are written to
    // the formatter's current calendar. The formatter's zone thus overrides the one the Calendar
    // value carries.
    formatter->adoptCalendar(icuCalendar.release());
    formatter->setTimeZone(icuZone);
    formatter->setLenient(lenient);
    // Cloned last, so the copy has the final zone and leniency.
    formatCalendar.reset(formatter->getCalendar()->clone());
}

// Needs a successful build first, since it uses `formatter` unchecked. Zone and leniency are
// changed on a clone, so one attempt cannot affect the next or the formatter itself.
std::optional<UDate> DateFormatter::Impl::parse(const icu::UnicodeString& text, bool lenientCalendar,
                                                const icu::TimeZone* inZone) {
    std::unique_ptr<icu::Calendar> work(formatter->getCalendar()->clone());
    if (inZone)
        work->setTimeZone(*inZone);
    work->setLenient(lenientCalendar);
    UErrorCode status = U_ZERO_ERROR;
    // Seeds every field before the text overwrites some: "14:30" with "HH:mm" gives 14:30 on
    // 2000-01-01.
    work->setTime(defaultDate, status);
    icu::ParsePosition position(0);
    formatter->parse(text, *work, position);
    // ICU stops quietly at text it does not need, so the index must reach the end: "2021-03-04x"
    // fails for "yyyy-MM-dd".
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.length())
        return std::nullopt;
    // A strict calendar checks its fields when the time is computed, so "2021-02-30" can match the
    // pattern and still fail here.
    UDate result = work->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return result;
}

DateFormatter::DateFormatter() : impl_(std::make_unique<Impl>()) {}
DateFormatter::~DateFormatter() = default;

std::string DateFormatter::dateFormat() const {
    MutexLock lock(impl_->mutex);
    if (!impl_->built)
        impl_->build();
    return impl_->effectivePattern;
}

// The styles are kept, not cleared: the style getters still report them, and setting one style
// later brings the other back into effect.
void DateFormatter::setDateFormat(const std::string& pattern) {
    MutexLock lock(impl_->mutex);
    impl_->pattern = pattern;
    impl_->usesStyles = false;
    impl_->changed();
}

DateFormatter::Style DateFormatter::dateStyle() const {
    MutexLock lock(impl_->mutex);
    return impl_->dateStyle;
}

void DateFormatter::setDateStyle(Style style) {
    MutexLock lock(impl_->mutex);
    impl_->dateStyle = style;
    impl_->usesStyles = true;
    impl_->changed();
}

DateFormatter::Style DateFormatter::timeStyle() const {
    MutexLock lock(impl_->mutex);
    return impl_->timeStyle;
}

void DateFormatter::setTimeStyle(Style style) {
    MutexLock lock(impl_->mutex);
    impl_->timeStyle = style;
    impl_->usesStyles = true;
    impl_->changed();
}

void DateFormatter::setLocalizedDateFormatFromTemplate(const std::string& dateFormatTemplate) {
    MutexLock lock(impl_->mutex);
    // The calendar keyword becomes part of the locale name, which is the generator cache's key, so
    // each calendar system gets its own generator.
    auto locale = detail::icuLocale(impl_->locale, impl_->effectiveCalendar().identifier());
    impl_->pattern = bestPattern(locale, dateFormatTemplate);
    impl_->usesStyles = false;
    impl_->changed();
}

Locale DateFormatter::locale() const {
    MutexLock lock(impl_->mutex);
    return impl_->locale;
}

// A style pattern is derived again for the new locale. An explicit or template pattern keeps its
// text, and only names and symbols change.
void DateFormatter::setLocale(const Locale& locale) {
    MutexLock lock(impl_->mutex);
    impl_->locale = locale;
    impl_->changed();
}

TimeZone DateFormatter::timeZone() const {
    MutexLock lock(impl_->mutex);
    return impl_->zone;
}

void DateFormatter::setTimeZone(const TimeZone& zone) {
    MutexLock lock(impl_->mutex);
    impl_->zone = zone;
    impl_->changed();
}

Calendar DateFormatter::calendar() const {
    MutexLock lock(impl_->mutex);
    return impl_->effectiveCalendar();
}

void DateFormatter::setCalendar(const Calendar& calendar) {
    MutexLock lock(impl_->mutex);
    impl_->calendar = calendar;
    impl_->changed();
}

bool DateFormatter::isLenient() const {
    MutexLock lock(impl_->mutex);
    return impl_->lenient;
}

void DateFormatter::setLenient(bool lenient) {
    MutexLock lock(impl_->mutex);
    impl_->lenient = lenient;
    impl_->changed();
}

std::string DateFormatter::string(Date date) const {
    MutexLock lock(impl_->mutex);
    if (!impl_->built)
        impl_->build();
    // Infinite or NaN dates have no calendar fields and give an empty string.
    const double ms = detail::toUDate(date);
    if (!impl_->formatter || !std::isfinite(ms))
        return {};
    UErrorCode status = U_ZERO_ERROR;
    // The calendar is shared scratch space, so the lock must stay held until the text is
    // formatted.
    impl_->formatCalendar->setTime(ms, status);
    icu::UnicodeString text;
    icu::FieldPosition position;
    impl_->formatter->format(*impl_->formatCalendar, text, position);
    return U_SUCCESS(status) ? detail::fromICU(text) : std::string();
}

std::optional<Date> DateFormatter::date(const std::string& text) const {
    auto& impl = *impl_;
    MutexLock lock(impl.mutex);
    if (!impl.built)
        impl.build();
    // An empty pattern names no field to read, so the result is nil even for empty text.
    if (!impl.formatter || impl.effectivePattern.empty())
        return std::nullopt;
    auto input = detail::toICU(text);
    if (!impl.patternHasNarrowSpace)
        input.findAndReplace(narrowNoBreakSpace, space);
    // If this strict attempt fails, the GMT attempt below only vets the fields, as GMT skips no
    // times, and its value is dropped. Midnight on 2018-11-04 in São Paulo passes it and becomes
    // 01:00 leniently; "2021-02-30" fails there too and stays nil instead of rolling into March.
    auto result = impl.parse(input, impl.lenient, nullptr);
    // A strict calendar also rejects wall times that a DST change skips ("2018-11-04" had no
    // midnight in São Paulo). When the fields themselves are valid, take the time after the gap.
    if (!result && !impl.lenient && impl.parse(input, false, icu::TimeZone::getGMT()))
        result = impl.parse(input, true, nullptr);
    if (!result)
        return std::nullopt;
    return detail::fromUDate(*result);
}

} // namespace Foundation
