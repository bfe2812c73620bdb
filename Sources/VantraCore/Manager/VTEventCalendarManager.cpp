/*
 * Handles calendar permission and the event to be edited, both on one event store. A permission
 * request runs from the store's answer through the check of the calendar file to the completion.
 * Preparing an event is separate and does not look at whether access was granted.
 */
#include "VantraCore/Manager/VTEventCalendarManager.h"

#include "Foundation/Thread.h"

namespace VantraCore {

// The manager is never deleted, so references to it stay valid while the process exits.
VTEventCalendarManager& VTEventCalendarManager::shared() {
    static VTEventCalendarManager* const manager = new VTEventCalendarManager();
    return *manager;
}

VTEventCalendarManager::VTEventCalendarManager() : store_(EventKit::EKEventStore::make()) {}

void VTEventCalendarManager::fetchCalendarRequestPermission(PermissionCompletion completionHandler) {
    // A request still waiting does not keep the store alive after setStore has replaced it.
    std::weak_ptr<EventKit::EKEventStore> weakStore = store_;
    store_->requestAccess(EventKit::EKEntityType::event,
                          [weakStore, completionHandler = std::move(completionHandler)](
                              bool granted, const std::optional<EventKit::Error>& error) {
                              auto store = weakStore.lock();
                              // A refusal or an error is passed on as it came. If the store is
                              // gone, the answer is passed on without the file check.
                              if (!granted || error || !store)
                                  return completionHandler(granted, error);
                              try {
                                  store->checkCalendarFile();
                              } catch (const EventKit::Error& damaged) {
                                  // Access is still reported as granted, so a caller must look at
                                  // the error as well as the flag.
                                  return completionHandler(granted, damaged);
                              }
                              completionHandler(granted, std::nullopt);
                          });
}

void VTEventCalendarManager::setNewEvent(const VTNewEvent& data) {
    // newEvent_ has no lock; staying on the main thread is what protects it.
    Foundation::dispatchPreconditionOnMain();
    auto event = EventKit::EKEvent::make(store_);
    event->setTitle(data.title);
    event->setStartDate(data.startDate);
    event->setEndDate(data.endDate);
    event->setLocation(data.location);
    // Replaced only once filled in, so an earlier event held elsewhere stays unchanged.
    newEvent_ = std::move(event);
}

} // namespace VantraCore
