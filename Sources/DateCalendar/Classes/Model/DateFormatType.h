#pragma once
// The closed list of date layouts the app formats and parses with, each yielding one UTS #35
// pattern. Kinds that carry a separator hold "_" where it goes ("yyyy_MM_dd" with "/" is
// "yyyy/MM/dd"). By default a kind is read and written as the device writes dates (its language
// and calendar), which is right for what a person reads; `posix()` gives the same pattern in
// en_US_POSIX with the Gregorian calendar, for text that goes to or comes from a server.
//
//     toString(date, DateFormatType::custom("MMMM, yyyy"), std::nullopt)      // "March, 2027"
//     toDate(text, DateFormatType::isoDate().posix(), TimeZone::gmt())         // wire text

#include <optional>
#include <string>

namespace DateCalendar {

class DateFormatType {
public:
    enum class Kind {
        yyMMdd,
        MMddyy,
        yyyyMMdd,
        ddMMyyyy,
        MMddyyyy,
        ddMMyy,
        yyMMMdd,
        ddMMMyy,
        MMMddyy,
        yyyyMMMdd,
        ddMMMyyyy,
        MMMddyyyy,
        yyDDD,
        DDDyy,
        yyyyDDD,
        DDDyyyy,
        yyyyMM,
        HHmm,
        HHmmss,
        custom,
        isoYear,
        isoYearMonth,
        isoDate,
        isoDateTime,
        isoDateTimeFull,
        httpHeader,
        MMMM,
        EEEE,
        yyyy,
        yyyyMMddZ
    };

    static DateFormatType yyMMdd(std::string separator) { return {Kind::yyMMdd, std::move(separator)}; }
    static DateFormatType MMddyy(std::string separator) { return {Kind::MMddyy, std::move(separator)}; }
    static DateFormatType yyyyMMdd(std::string separator) { return {Kind::yyyyMMdd, std::move(separator)}; }
    static DateFormatType ddMMyyyy(std::string separator) { return {Kind::ddMMyyyy, std::move(separator)}; }
    static DateFormatType MMddyyyy(std::string separator) { return {Kind::MMddyyyy, std::move(separator)}; }
    static DateFormatType ddMMyy(std::string separator) { return {Kind::ddMMyy, std::move(separator)}; }
    static DateFormatType yyMMMdd(std::string separator) { return {Kind::yyMMMdd, std::move(separator)}; }
    static DateFormatType ddMMMyy(std::string separator) { return {Kind::ddMMMyy, std::move(separator)}; }
    static DateFormatType MMMddyy(std::string separator) { return {Kind::MMMddyy, std::move(separator)}; }
    static DateFormatType yyyyMMMdd(std::string separator) { return {Kind::yyyyMMMdd, std::move(separator)}; }
    static DateFormatType ddMMMyyyy(std::string separator) { return {Kind::ddMMMyyyy, std::move(separator)}; }
    static DateFormatType MMMddyyyy(std::string separator) { return {Kind::MMMddyyyy, std::move(separator)}; }
    static DateFormatType yyDDD(std::string separator) { return {Kind::yyDDD, std::move(separator)}; }
    static DateFormatType DDDyy(std::string separator) { return {Kind::DDDyy, std::move(separator)}; }
    static DateFormatType yyyyDDD(std::string separator) { return {Kind::yyyyDDD, std::move(separator)}; }
    static DateFormatType DDDyyyy(std::string separator) { return {Kind::DDDyyyy, std::move(separator)}; }
    static DateFormatType yyyyMM(std::string separator) { return {Kind::yyyyMM, std::move(separator)}; }
    static DateFormatType HHmm(std::string separator) { return {Kind::HHmm, std::move(separator)}; }
    static DateFormatType HHmmss(std::string separator) { return {Kind::HHmmss, std::move(separator)}; }
    // With a separator, every "_" of the format (quoted text too) becomes it.
    static DateFormatType custom(std::string format, std::optional<std::string> separator = std::nullopt) {
        return {Kind::custom, std::move(format), std::move(separator)};
    }
    static DateFormatType isoYear() { return {Kind::isoYear}; }
    static DateFormatType isoYearMonth() { return {Kind::isoYearMonth}; }
    static DateFormatType isoDate() { return {Kind::isoDate}; }
    static DateFormatType isoDateTime() { return {Kind::isoDateTime}; }
    static DateFormatType isoDateTimeFull() { return {Kind::isoDateTimeFull}; }
    static DateFormatType httpHeader() { return {Kind::httpHeader}; }
    static DateFormatType MMMM() { return {Kind::MMMM}; }
    static DateFormatType EEEE() { return {Kind::EEEE}; }
    static DateFormatType yyyy() { return {Kind::yyyy}; }
    static DateFormatType yyyyMMddZ() { return {Kind::yyyyMMddZ}; }

    Kind kind() const { return kind_; }
    // The pattern with the separator put in.
    std::string stringFormat() const;

    // The same kind in en_US_POSIX and the Gregorian calendar: for wire text.
    DateFormatType posix() const {
        auto copy = *this;
        copy.posix_ = true;
        return copy;
    }
    bool isPOSIX() const { return posix_; }

private:
    DateFormatType(Kind kind, std::string value = {}, std::optional<std::string> separator = std::nullopt)
        : kind_(kind), value_(std::move(value)), separator_(std::move(separator)) {}

    Kind kind_;
    std::string value_;                    // the separator of kinds 1-19, the format of `custom`
    std::optional<std::string> separator_; // `custom` only
    bool posix_ = false;
};

} // namespace DateCalendar
