#pragma once
// When a practitioner sees patients at a location: weekdays, a time window in the seed's time
// zone, the slot length and the visit types offered. The sandbox makes its free slots from these.

#include <set>
#include <string>
#include <vector>

namespace Sandbox {

struct Schedule {
    std::string id;
    std::string practitionerId;
    std::string locationId;
    std::set<int> weekdays; // 1 = Sunday ... 7 = Saturday
    int startMinute = 0;    // minutes after midnight
    int endMinute = 0;
    int slotMinutes = 30;
    std::vector<std::string> visitTypes; // codes; empty: every visit type
};

// One bookable slot of a schedule; its id is stable for the schedule and start time, so a
// booking made before a restart still finds its slot.
struct ScheduledSlot {
    std::string id;
    const Schedule* schedule = nullptr;
    double start = 0; // seconds since 1970
    double end = 0;
};

} // namespace Sandbox
