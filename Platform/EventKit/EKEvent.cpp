/*
 * Makes events that point back to their store without owning it.
 */
#include "EventKit/EKEvent.h"

namespace EventKit {

std::shared_ptr<EKEvent> EKEvent::make(const std::shared_ptr<EKEventStore>& eventStore) {
    return std::make_shared<EKEvent>(eventStore);
}

} // namespace EventKit
