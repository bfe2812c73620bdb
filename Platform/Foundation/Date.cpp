/*
 * Builds the current date from Clock::current(), whose reading is taken as seconds since 1970.
 */
#include "Foundation/Date.h"

namespace Foundation {

Date Date::now() {
    return fromTimeIntervalSince1970(Clock::current()->now());
}

} // namespace Foundation
