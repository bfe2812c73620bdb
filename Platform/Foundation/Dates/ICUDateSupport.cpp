/*
 * Translates text, locales and calendar systems between the Foundation date types and ICU. One
 * table maps calendar identifiers to ICU type names and is searched in both directions. The locale
 * functions build on each other: an identifier is parsed first, then its calendar keyword is
 * written or read. Failed lookups fall back to the root locale or the Gregorian calendar.
 */
#include "Foundation/Dates/ICUDateSupport.h"

#include <array>
#include <utility>

namespace Foundation::detail {
namespace {

// The length must equal the number of rows: a spare slot would hold a null name, which
// calendarIdentifier would compare as text.
constexpr std::array<std::pair<Calendar::Identifier, const char*>, 15> calendarTypes{{
    {Calendar::Identifier::gregorian, "gregorian"},
    {Calendar::Identifier::iso8601, "iso8601"},
    {Calendar::Identifier::buddhist, "buddhist"},
    {Calendar::Identifier::japanese, "japanese"},
    {Calendar::Identifier::republicOfChina, "roc"},
    {Calendar::Identifier::persian, "persian"},
    {Calendar::Identifier::indian, "indian"},
    {Calendar::Identifier::hebrew, "hebrew"},
    {Calendar::Identifier::islamic, "islamic"},
    {Calendar::Identifier::islamicCivil, "islamic-civil"},
    {Calendar::Identifier::islamicTabular, "islamic-tbla"},
    {Calendar::Identifier::islamicUmmAlQura, "islamic-umalqura"},
    {Calendar::Identifier::chinese, "chinese"},
    {Calendar::Identifier::coptic, "coptic"},
    {Calendar::Identifier::ethiopicAmeteMihret, "ethiopic"},
}};

} // namespace

// The length is passed explicitly, so embedded zero bytes are kept. ICU turns malformed UTF-8 into
// U+FFFD.
icu::UnicodeString toICU(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string fromICU(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::Locale icuLocale(const Locale& locale) {
    const auto& id = locale.identifier();
    // Language tags ("en-US") and ICU identifiers ("en_US@calendar=buddhist") both work.
    if (id.find('-') != std::string::npos && id.find('@') == std::string::npos) {
        // A tag that fails to parse falls through to the ICU identifier parser below, which takes
        // hyphens as well.
        UErrorCode status = U_ZERO_ERROR;
        auto parsed = icu::Locale::forLanguageTag(id, status);
        if (U_SUCCESS(status) && !parsed.isBogus())
            return parsed;
    }
    icu::Locale parsed(id.c_str());
    return parsed.isBogus() ? icu::Locale::getRoot() : parsed;
}

icu::Locale icuLocale(const Locale& locale, Calendar::Identifier calendar) {
    auto result = icuLocale(locale);
    UErrorCode status = U_ZERO_ERROR;
    // Replaces a calendar the identifier already names: "en_US@calendar=buddhist" with gregorian
    // ends up as gregorian.
    result.setKeywordValue("calendar", icuCalendarType(calendar), status);
    return result;
}

const char* icuCalendarType(Calendar::Identifier identifier) {
    for (const auto& [id, type] : calendarTypes)
        if (id == identifier)
            return type;
    return "gregorian";
}

// Matches the exact ICU name; unknown or empty text gives nil, so callers choose their own
// fallback.
std::optional<Calendar::Identifier> calendarIdentifier(std::string_view icuType) {
    for (const auto& [id, type] : calendarTypes)
        if (icuType == type)
            return id;
    return std::nullopt;
}

Calendar::Identifier localeCalendar(const Locale& locale) {
    // Zero-filled, so a missing keyword reads as empty text, matches no row and ends as Gregorian.
    char type[64] = {};
    UErrorCode status = U_ZERO_ERROR;
    icuLocale(locale).getKeywordValue("calendar", type, sizeof type, status);
    return calendarIdentifier(type).value_or(Calendar::Identifier::gregorian);
}

std::unique_ptr<icu::Calendar> makeICUCalendar(const Calendar& calendar) {
    // The prototype is shared and const; the clone belongs to the caller, who may change its time,
    // zone or leniency.
    return std::unique_ptr<icu::Calendar>(calendar.storage().prototype->clone());
}

} // namespace Foundation::detail
