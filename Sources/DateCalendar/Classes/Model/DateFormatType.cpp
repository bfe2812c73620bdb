/*
 * Turns a layout kind into its date pattern. Fixed kinds are looked up in a table by their enum
 * value, and those declared before `custom` then get their separator put in. A custom kind skips
 * the table and uses the format it carries.
 */
#include "DateCalendar/Classes/Model/DateFormatType.h"

#include <array>

namespace DateCalendar {

namespace {

// In the order of DateFormatType::Kind; `custom` carries its own.
constexpr std::array<const char*, 30> patterns{"yy_MM_dd",
                                               "MM_dd_yy",
                                               "yyyy_MM_dd",
                                               "dd_MM_yyyy",
                                               "MM_dd_yyyy",
                                               "dd_MM_yy",
                                               "yy_MMM_dd",
                                               "dd_MMM_yy",
                                               "MMM_dd_yy",
                                               "yyyy_MMM_dd",
                                               "dd_MMM_yyyy",
                                               "MMM_dd_yyyy",
                                               "yy_DDD",
                                               "DDD_yy",
                                               "yyyy_DDD",
                                               "DDD_yyyy",
                                               "yyyy_MM",
                                               "HH_mm",
                                               "HH_mm_ss",
                                               "",
                                               "yyyy",
                                               "yyyy-MM",
                                               "yyyy-MM-dd",
                                               "yyyy-MM-dd'T'HH:mm:ssZ",
                                               "yyyy-MM-dd'T'HH:mm:ss.SSSZ",
                                               "EEE, d MMM yyyy HH:mm:ss ZZZ",
                                               "MMMM",
                                               "EEEE",
                                               "yyyy",
                                               "yyyyMMddZ"};

// Goes through the pattern once and copies the separator as it is, so an underscore inside the
// separator is not replaced again. A separator may have several characters, or none: "yyyy_MM_dd"
// with an empty one becomes "yyyyMMdd".
std::string replacingUnderscores(const std::string& pattern, const std::string& separator) {
    std::string result;
    result.reserve(pattern.size());
    for (char c : pattern) {
        if (c == '_')
            result += separator;
        else
            result += c;
    }
    return result;
}

} // namespace

std::string DateFormatType::stringFormat() const {
    // Here the stored value is the format, not a separator. With a missing or empty separator its
    // underscores stay, unlike the kinds before `custom`, where an empty separator removes them.
    if (kind_ == Kind::custom)
        return separator_ && !separator_->empty() ? replacingUnderscores(value_, *separator_) : value_;
    // The enum value is the index, so a kind added or moved in the enum needs the same change in
    // the table.
    const std::string pattern = patterns[static_cast<std::size_t>(kind_)];
    // Relies on declaration order: a kind placed after `custom` never has its underscores
    // replaced, so a new kind with a separator belongs before it.
    return kind_ < Kind::custom ? replacingUnderscores(pattern, value_) : pattern;
}

} // namespace DateCalendar
