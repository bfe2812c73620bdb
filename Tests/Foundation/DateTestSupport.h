#pragma once
// Builds instants from civil fields without going through the calendar code under test.

#include "Foundation/Date.h"

namespace DateTestSupport {

// Days from 1970-01-01 to the proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The instant of the wall time y-m-d h:mi:s at `offsetMinutes` from GMT (-300 = New York winter).
inline Foundation::Date at(int y, int m, int d, int h = 0, int mi = 0, double s = 0, int offsetMinutes = 0) {
    double seconds =
        static_cast<double>(daysFromCivil(y, m, d)) * 86400 + h * 3600 + mi * 60 + s - offsetMinutes * 60.0;
    return Foundation::Date::fromTimeIntervalSince1970(seconds);
}

constexpr int EST = -300, EDT = -240;

} // namespace DateTestSupport
