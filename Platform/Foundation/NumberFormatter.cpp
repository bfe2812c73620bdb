/*
 * Parses locale-written numbers through an ICU decimal formatter that is kept between calls.
 * Changing the locale drops that formatter, and the next parse builds one for the new locale. One
 * mutex guards both, so calls from several threads take turns.
 */
#include "Foundation/NumberFormatter.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Dates/ICUDateSupport.h"

#include <unicode/numfmt.h>

#include <cmath>

namespace Foundation {

struct NumberFormatter::Impl {
    Impl() : locale(Locale::current()) {}

    mutable Mutex mutex;
    Locale locale VT_GUARDED_BY(mutex);
    std::unique_ptr<icu::NumberFormat> formatter VT_GUARDED_BY(mutex); // built on first use after a change

    void build() VT_REQUIRES(mutex) {
        UErrorCode status = U_ZERO_ERROR;
        formatter.reset(icu::NumberFormat::createInstance(detail::icuLocale(locale), UNUM_DECIMAL, status));
        if (U_FAILURE(status) || !formatter) {
            // With no formatter left, number() returns nothing, and its next call tries to build
            // one again.
            formatter.reset();
            return;
        }
        formatter->setGroupingUsed(false);
        // Limits formatted output only; parsing still reads the fraction of "1.5".
        formatter->setMaximumFractionDigits(0);
        formatter->setLenient(false);
    }
};

NumberFormatter::NumberFormatter() : impl_(std::make_unique<Impl>()) {}
NumberFormatter::~NumberFormatter() = default;

Locale NumberFormatter::locale() const {
    MutexLock lock(impl_->mutex);
    return impl_->locale;
}

void NumberFormatter::setLocale(const Locale& locale) {
    MutexLock lock(impl_->mutex);
    impl_->locale = locale;
    impl_->formatter.reset();
}

std::optional<double> NumberFormatter::number(const std::string& text) const {
    MutexLock lock(impl_->mutex);
    if (!impl_->formatter)
        impl_->build();
    if (!impl_->formatter || text.empty())
        return std::nullopt;
    auto input = detail::toICU(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    impl_->formatter->parse(input, result, position);
    // ICU stops at the first character it can't use, so the index must reach the end: "12abc"
    // stops at 2 of 5 and is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    double value = result.getDouble(status);
    if (U_FAILURE(status) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace Foundation
