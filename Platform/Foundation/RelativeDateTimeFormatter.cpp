/*
 * Finds the calendar difference between two dates, picks its largest non-zero unit and lets ICU
 * put that one number into words. The ICU formatter is built on demand from the locale and units
 * style, and is dropped when either changes. The calendar and the date-time style are read on each
 * call instead. One mutex guards the settings and the formatter, and is held for the whole of
 * localizedString.
 */
#include "Foundation/RelativeDateTimeFormatter.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Dates/ICUDateSupport.h"

#include <unicode/rbnf.h>
#include <unicode/reldatefmt.h>

namespace Foundation {

struct RelativeDateTimeFormatter::Impl {
    Impl() : locale(Locale::current()), calendar(Calendar::current()) {}

    mutable Mutex mutex;
    UnitsStyle unitsStyle VT_GUARDED_BY(mutex) = UnitsStyle::full;
    DateTimeStyle dateTimeStyle VT_GUARDED_BY(mutex) = DateTimeStyle::numeric;
    Locale locale VT_GUARDED_BY(mutex);
    Calendar calendar VT_GUARDED_BY(mutex);
    // Built on first use after a change.
    std::unique_ptr<icu::RelativeDateTimeFormatter> formatter VT_GUARDED_BY(mutex);

    void build() VT_REQUIRES(mutex) {
        auto icuLocale = detail::icuLocale(locale);
        UErrorCode status = U_ZERO_ERROR;
        // Null lets ICU use the locale's usual number format; the formatter takes ownership of one
        // that is passed in.
        icu::NumberFormat* numbers = nullptr;
        if (unitsStyle == UnitsStyle::spellOut)
            numbers = new icu::RuleBasedNumberFormat(icu::URBNF_SPELLOUT, icuLocale, status);
        // full and spellOut share the long unit names; spellOut differs only in writing the number
        // as words.
        const auto style = unitsStyle == UnitsStyle::short_        ? UDAT_STYLE_SHORT
                           : unitsStyle == UnitsStyle::abbreviated ? UDAT_STYLE_NARROW
                                                                   : UDAT_STYLE_LONG;
        status = U_ZERO_ERROR;
        formatter = std::make_unique<icu::RelativeDateTimeFormatter>(icuLocale, numbers, style,
                                                                     UDISPCTX_CAPITALIZATION_NONE, status);
        if (U_FAILURE(status))
            formatter.reset();
    }
};

RelativeDateTimeFormatter::RelativeDateTimeFormatter() : impl_(std::make_unique<Impl>()) {}
RelativeDateTimeFormatter::~RelativeDateTimeFormatter() = default;

RelativeDateTimeFormatter::UnitsStyle RelativeDateTimeFormatter::unitsStyle() const {
    MutexLock lock(impl_->mutex);
    return impl_->unitsStyle;
}

void RelativeDateTimeFormatter::setUnitsStyle(UnitsStyle style) {
    MutexLock lock(impl_->mutex);
    impl_->unitsStyle = style;
    impl_->formatter.reset();
}

RelativeDateTimeFormatter::DateTimeStyle RelativeDateTimeFormatter::dateTimeStyle() const {
    MutexLock lock(impl_->mutex);
    return impl_->dateTimeStyle;
}

void RelativeDateTimeFormatter::setDateTimeStyle(DateTimeStyle style) {
    MutexLock lock(impl_->mutex);
    // No reset needed: the style only selects which ICU call localizedString makes.
    impl_->dateTimeStyle = style;
}

Locale RelativeDateTimeFormatter::locale() const {
    MutexLock lock(impl_->mutex);
    return impl_->locale;
}

void RelativeDateTimeFormatter::setLocale(const Locale& locale) {
    MutexLock lock(impl_->mutex);
    impl_->locale = locale;
    impl_->formatter.reset();
}

Calendar RelativeDateTimeFormatter::calendar() const {
    MutexLock lock(impl_->mutex);
    return impl_->calendar;
}

void RelativeDateTimeFormatter::setCalendar(const Calendar& calendar) {
    MutexLock lock(impl_->mutex);
    // The formatter doesn't depend on the calendar, which serves only to compute the difference,
    // so it is kept.
    impl_->calendar = calendar;
}

std::string RelativeDateTimeFormatter::localizedString(Date date, Date relativeTo) const {
    using C = Calendar::Component;
    auto& impl = *impl_;
    MutexLock lock(impl.mutex);
    if (!impl.formatter)
        impl.build();
    if (!impl.formatter)
        return {};

    // Counted from relativeTo to date, so an earlier date gives negative values, which ICU phrases
    // as "ago".
    const auto difference = impl.calendar.dateComponents(
        {C::year, C::month, C::weekOfMonth, C::day, C::hour, C::minute, C::second}, relativeTo, date);
    struct Unit {
        std::optional<int> value;
        URelativeDateTimeUnit icu;
    };
    // Stays chosen when no unit differs, which gives "in 0 seconds" in the numeric style.
    Unit chosen{0, UDAT_REL_UNIT_SECOND};
    // The order matters: the first non-zero unit wins and the smaller ones are dropped without
    // rounding. Ten days ahead is 1 week and 3 days, so the text says "in 1 week"; 1 hour 59
    // minutes says "in 1 hour".
    for (Unit unit :
         {Unit{difference.year, UDAT_REL_UNIT_YEAR}, Unit{difference.month, UDAT_REL_UNIT_MONTH},
          Unit{difference.weekOfMonth, UDAT_REL_UNIT_WEEK}, Unit{difference.day, UDAT_REL_UNIT_DAY},
          Unit{difference.hour, UDAT_REL_UNIT_HOUR}, Unit{difference.minute, UDAT_REL_UNIT_MINUTE},
          Unit{difference.second, UDAT_REL_UNIT_SECOND}}) {
        // A missing component counts as zero, so a chosen unit is sure to hold a value and can be
        // dereferenced below.
        if (unit.value.value_or(0) != 0) {
            chosen = unit;
            break;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    // For one day ahead format may say "tomorrow", while formatNumeric keeps to "in 1 day". Where
    // the locale has no special phrase, format uses the number as well.
    if (impl.dateTimeStyle == DateTimeStyle::named)
        impl.formatter->format(*chosen.value, chosen.icu, text, status);
    else
        impl.formatter->formatNumeric(*chosen.value, chosen.icu, text, status);
    return U_SUCCESS(status) ? detail::fromICU(text) : std::string();
}

} // namespace Foundation
