#include "VantraCore/Manager/VTEventCalendarManager.h"

#include "Foundation/Thread.h"

namespace VantraCore {

VTEventCalendarManager& VTEventCalendarManager::shared() {
    static VTEventCalendarManager* const manager = new VTEventCalendarManager();
    return *manager;
}

VTEventCalendarManager::VTEventCalendarManager() : store_(EventKit::EKEventStore::make()) {}

void VTEventCalendarManager::fetchCalendarRequestPermission(PermissionCompletion completionHandler) {
    store_->requestAccess(EventKit::EKEntityType::event, std::move(completionHandler));
}

void VTEventCalendarManager::setNewEvent(const VTNewEvent& data) {
    Foundation::dispatchPreconditionOnMain();
    auto event = EventKit::EKEvent::make(store_);
    event->setTitle(data.title);
    event->setStartDate(data.startDate);
    event->setEndDate(data.endDate);
    event->setLocation(data.location);
    newEvent_ = std::move(event);
}

} // namespace VantraCore
