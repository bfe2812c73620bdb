#pragma once
// Weekdays as a location's opening hours name them ("mon" … "sun"), numbered from Monday so
// consecutive days can be shown as a range.

#include "VantraCore/Utilities/RawRepresentable.h"

#include <optional>
#include <string_view>

namespace VantraCore {

enum class VTDaysOfWeek { mon = 0, tue, wed, thu, fri, sat, sun };

// The case name is also its text ("mon").
template <> struct RawValues<VTDaysOfWeek> {
    static constexpr std::pair<VTDaysOfWeek, std::string_view> cases[] = {
        {VTDaysOfWeek::mon, "mon"}, {VTDaysOfWeek::tue, "tue"}, {VTDaysOfWeek::wed, "wed"},
        {VTDaysOfWeek::thu, "thu"}, {VTDaysOfWeek::fri, "fri"}, {VTDaysOfWeek::sat, "sat"},
        {VTDaysOfWeek::sun, "sun"},
    };
};

// `init(day:)`: exactly the lower-case names; nothing for any other text.
inline std::optional<VTDaysOfWeek> dayOfWeek(std::string_view day) {
    return fromRawValue<VTDaysOfWeek>(day);
}

} // namespace VantraCore
