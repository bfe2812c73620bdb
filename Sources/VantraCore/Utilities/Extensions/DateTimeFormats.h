#pragma once
// The fixed date patterns the screens use (Unicode date-format syntax). Numeric patterns such as
// format3, format8, format11 and format12 are machine formats (queries, comparisons, server
// values); the others are display patterns in the device's locale.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class DateTimeFormats {
    format1,
    format2,
    format3,
    format4,
    format5,
    format6,
    format7,
    format8,
    format9,
    format10,
    format11,
    format12,
    format13
};

template <> struct RawValues<DateTimeFormats> {
    static constexpr std::pair<DateTimeFormats, std::string_view> cases[] = {
        {DateTimeFormats::format1, "EEEE, MMM d, yyyy"},
        {DateTimeFormats::format2, "EEEE, MMM d"},
        {DateTimeFormats::format3, "MM/dd/yyyy"},
        {DateTimeFormats::format4, "MMM d, h:mm a"},
        {DateTimeFormats::format5, "MMMM, yyyy"},
        {DateTimeFormats::format6, "MMM d, yyyy"},
        {DateTimeFormats::format7, "h:mm a"},
        {DateTimeFormats::format8, "HH:mm:ss"},
        {DateTimeFormats::format9, "d"},
        {DateTimeFormats::format10, "h a"},
        {DateTimeFormats::format11, "yyyy-MM-dd'T'HH:mm:ss"},
        {DateTimeFormats::format12, "yyyy"},
        {DateTimeFormats::format13, "E"},
    };
};

} // namespace VantraCore
