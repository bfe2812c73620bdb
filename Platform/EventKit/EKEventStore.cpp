/*
 * Decides whether the calendar may be used, and turns changes to event objects into rewrites of
 * one calendar file. A forced answer beats a remembered one, and the user is asked only when
 * neither exists. Saving and removing run their checks, then load the file, change the list and
 * write it back under one process-wide lock, and touch the event object last, so a failed write
 * leaves it as it was. Lookups load under the same lock, return new event objects, and report a
 * refused or failed read as no result.
 */
#include "EventKit/EKEventStore.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/ProcessInfo.h"
#include "Foundation/UUID.h"
#include "Foundation/UserDefaults.h"
#include "OSLog/Logger.h"

#include <algorithm>

namespace EventKit {

namespace {

const OSLog::Logger logger("EventKit", "store");
constexpr const char* calendarTitle = "Calendar";
constexpr const char* calendarIdentifier = "B7E1A6C2-5D2F-4C1E-9A57-3E0F6D8C4B21";

// Every store in the process reads, changes and writes the file under this lock.
Foundation::Mutex& fileMutex() {
    static Foundation::Mutex mutex;
    return mutex;
}

struct Prompt {
    Foundation::Mutex mutex;
    EKEventStore::AccessPrompt prompt VT_GUARDED_BY(mutex);
};

Prompt& accessPrompt() {
    static auto* prompt = new Prompt();
    return *prompt;
}

std::string rememberedKey(EKEntityType type) {
    return type == EKEntityType::event ? "EventKit.authorizationStatus.event"
                                       : "EventKit.authorizationStatus.reminder";
}

// The device setting: granted/denied force the answer; nullopt means ask.
std::optional<bool> forcedAnswer() {
    const auto value = Foundation::ProcessInfo::processInfo().environmentValue("VANTRA_CALENDAR_ACCESS");
    // Unset, empty and "ask" mean the same; an unknown word is logged on each call and then also
    // means ask.
    if (!value || value->empty() || *value == "ask")
        return std::nullopt;
    if (*value == "granted")
        return true;
    if (*value == "denied")
        return false;
    logger.error("VANTRA_CALENDAR_ACCESS is \"%{public}s\"; expected granted, denied or ask (asking)",
                 {*value});
    return std::nullopt;
}

std::optional<bool> rememberedAnswer(EKEntityType type) {
    const auto stored = Foundation::UserDefaults::standard().objectForKey(rememberedKey(type));
    // A missing key has to be told apart from a stored denial: nullopt leads to asking, while any
    // stored value except 3 (authorized) counts as denied.
    if (!stored)
        return std::nullopt;
    return Foundation::UserDefaults::standard().integerForKey(rememberedKey(type)) ==
           static_cast<int>(EKAuthorizationStatus::authorized);
}

void remember(EKEntityType type, bool granted) {
    const auto status = granted ? EKAuthorizationStatus::authorized : EKAuthorizationStatus::denied;
    Foundation::UserDefaults::standard().set(Foundation::PropertyListValue(static_cast<std::int64_t>(status)),
                                             rememberedKey(type));
}

} // namespace

std::shared_ptr<EKEventStore> EKEventStore::make() {
    return make(Foundation::applicationDataDirectory() / "Calendar.ics");
}

std::shared_ptr<EKEventStore> EKEventStore::make(std::filesystem::path file) {
    return std::make_shared<EKEventStore>(std::move(file));
}

EKEventStore::EKEventStore(std::filesystem::path file)
    : file_(std::move(file)), calendar_(std::make_shared<EKCalendar>(calendarIdentifier, calendarTitle)) {}

EKAuthorizationStatus EKEventStore::authorizationStatus(EKEntityType type) {
    auto answer = forcedAnswer();
    if (!answer)
        answer = rememberedAnswer(type);
    if (!answer)
        return EKAuthorizationStatus::notDetermined;
    return *answer ? EKAuthorizationStatus::authorized : EKAuthorizationStatus::denied;
}

void EKEventStore::setAccessPrompt(AccessPrompt prompt) {
    auto& state = accessPrompt();
    Foundation::MutexLock lock(state.mutex);
    state.prompt = std::move(prompt);
}

void EKEventStore::resetAuthorization() {
    for (auto type : {EKEntityType::event, EKEntityType::reminder})
        Foundation::UserDefaults::standard().removeObject(rememberedKey(type));
}

// The block captures the type and the completion but not the store, so a request finishes even
// when the store is gone.
void EKEventStore::requestAccess(EKEntityType type, AccessCompletion completion) {
    Foundation::DispatchQueue::global().async([type, completion = std::move(completion)] {
        auto answer = forcedAnswer();
        if (!answer)
            answer = rememberedAnswer(type);
        if (answer) {
            completion(*answer, std::nullopt);
            return;
        }
        // Copied out so the lock is not held while the user decides and another thread can still
        // replace the prompt.
        AccessPrompt prompt;
        {
            auto& state = accessPrompt();
            Foundation::MutexLock lock(state.mutex);
            prompt = state.prompt;
        }
        if (!prompt) {
            logger.info("Calendar access is asked for but nothing can ask the user; denied for now");
            completion(false, std::nullopt);
            return;
        }
        // The choice is stored before the completion is queued, so a completion that saves an
        // event already finds access granted. The second dispatch is needed because the answer may
        // arrive on any thread, such as the UI's.
        prompt(type, [type, completion](bool granted) {
            remember(type, granted);
            Foundation::DispatchQueue::global().async(
                [completion, granted] { completion(granted, std::nullopt); });
        });
    });
}

std::vector<std::shared_ptr<EKCalendar>> EKEventStore::calendars(EKEntityType type) const {
    if (type != EKEntityType::event)
        return {};
    return {calendar_};
}

void EKEventStore::checkAccess() const {
    if (authorizationStatus(EKEntityType::event) != EKAuthorizationStatus::authorized)
        throw Error(Error::Code::eventStoreNotAuthorized, "Calendar access has not been granted");
}

void EKEventStore::checkOwnership(const EKEvent& event) const {
    // A store that no longer exists locks to null, which also differs from this store, so its
    // events are refused too.
    if (event.eventStore().get() != this)
        throw Error(Error::Code::objectBelongsToDifferentStore, "The event belongs to another event store");
}

// Callers hold fileMutex, since a failed read renames the file. The error is thrown even after a
// successful rename, so the current change is not written into a fresh calendar unnoticed.
ICSCalendarFile::Contents EKEventStore::load() const {
    try {
        return file_.read();
    } catch (const Error& error) {
        std::string message = error.localizedDescription();
        try {
            message += "; it was kept as " + file_.moveAside().string() + " and a new calendar begins";
        } catch (const std::exception& moveError) {
            message +=
                std::string("; it could not be moved aside (") + moveError.what() + ") and stays as it is";
        }
        logger.error("%{public}s", {message});
        throw Error(Error::Code::calendarFileUnreadable, message);
    }
}

void EKEventStore::save(const std::shared_ptr<EKEvent>& event, EKSpan) {
    checkAccess();
    checkOwnership(*event);
    if (!event->startDate())
        throw Error(Error::Code::noStartDate, "The event has no start date");
    if (!event->endDate())
        throw Error(Error::Code::noEndDate, "The event has no end date");
    if (*event->endDate() < *event->startDate())
        throw Error(Error::Code::datesInverted, "The event's end date is before its start date");
    // The comparison is by pointer, so a calendar object from another store is refused although
    // its identifier is the same. An event with no calendar passes and gets this one after the
    // write.
    if (event->calendar() && event->calendar() != calendar_)
        throw Error(Error::Code::noCalendar, "The event's calendar is not in this store");

    // An identifier from an earlier save is reused so that its record is replaced; a new one stays
    // local until the write succeeds.
    const std::string uid = event->eventIdentifier().value_or(Foundation::UUID().uuidString());
    // The last field, the kept text, stays nullopt so that serialize builds this event from its
    // values; the other records are copied from theirs.
    ICSCalendarFile::Record record{uid,
                                   event->title(),
                                   *event->startDate(),
                                   *event->endDate(),
                                   event->location(),
                                   event->notes(),
                                   std::nullopt};
    ICSCalendarFile::checkRecord(record);

    // Held from load to write: another store saving in between would otherwise have its change
    // overwritten.
    Foundation::MutexLock lock(fileMutex());
    auto contents = load();
    auto& records = contents.events;
    const auto existing =
        std::find_if(records.begin(), records.end(), [&](const auto& item) { return item.uid == uid; });
    // A replaced record keeps its place in the file. An identifier that is no longer there,
    // because another store removed the event, is added again under the same UID.
    if (existing != records.end())
        *existing = std::move(record);
    else
        records.push_back(std::move(record));
    file_.write(contents, calendar_->title());
    event->calendar_ = calendar_;
    event->eventIdentifier_ = uid;
}

void EKEventStore::remove(const std::shared_ptr<EKEvent>& event, EKSpan) {
    checkAccess();
    checkOwnership(*event);
    if (!event->eventIdentifier())
        throw Error(Error::Code::internalFailure, "The event has not been saved");
    Foundation::MutexLock lock(fileMutex());
    auto contents = load();
    // Drops every record with this UID. When there is none to drop, the removal still succeeds.
    std::erase_if(contents.events, [&](const auto& item) { return item.uid == *event->eventIdentifier(); });
    file_.write(contents, calendar_->title());
    event->calendar_ = nullptr;
    // Without its identifier the object counts as new, so saving it again makes a new UID.
    event->eventIdentifier_ = std::nullopt;
}

EKPredicate EKEventStore::predicateForEvents(Foundation::Date startDate, Foundation::Date endDate,
                                             std::vector<std::shared_ptr<EKCalendar>> calendars) const {
    return {startDate, endDate, std::move(calendars)};
}

std::shared_ptr<EKEvent> EKEventStore::makeEvent(const ICSCalendarFile::Record& record) {
    // shared_from_this needs a store owned by a shared_ptr, as make gives; on any other it throws.
    auto event = EKEvent::make(shared_from_this());
    event->setTitle(record.title);
    event->setStartDate(record.startDate);
    event->setEndDate(record.endDate);
    event->setLocation(record.location);
    event->setNotes(record.notes);
    event->calendar_ = calendar_;
    event->eventIdentifier_ = record.uid;
    return event;
}

void EKEventStore::checkCalendarFile() const {
    Foundation::MutexLock lock(fileMutex());
    load();
}

std::vector<std::shared_ptr<EKEvent>> EKEventStore::events(const EKPredicate& predicate) {
    if (authorizationStatus(EKEntityType::event) != EKAuthorizationStatus::authorized)
        return {};
    const bool inCalendars = predicate.calendars.empty() ||
                             std::find(predicate.calendars.begin(), predicate.calendars.end(), calendar_) !=
                                 predicate.calendars.end();
    if (!inCalendars)
        return {};
    std::vector<ICSCalendarFile::Record> records;
    try {
        Foundation::MutexLock lock(fileMutex());
        records = load().events;
    } catch (const Error&) {
        return {}; // logged by load()
    }
    // For a range of 10:00 to 12:00, an event from 9:00 to 10:00 is dropped and one from 11:00 to
    // 13:00 stays. An event at 10:00 without duration would fail the general test, since 10:00 is
    // not before 10:00, so it has its own: it stays, and one at 12:00 goes.
    std::erase_if(records, [&](const auto& record) {
        // Overlaps the range; an event without duration counts where it starts.
        if (record.endDate == record.startDate)
            return record.startDate < predicate.startDate || !(record.startDate < predicate.endDate);
        return !(record.startDate < predicate.endDate && predicate.startDate < record.endDate);
    });
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.startDate < b.startDate; });
    std::vector<std::shared_ptr<EKEvent>> result;
    for (const auto& record : records)
        result.push_back(makeEvent(record));
    return result;
}

std::shared_ptr<EKEvent> EKEventStore::event(const std::string& identifier) {
    if (authorizationStatus(EKEntityType::event) != EKAuthorizationStatus::authorized)
        return nullptr;
    try {
        Foundation::MutexLock lock(fileMutex());
        // The loop's reference keeps the whole loaded contents alive. An unreadable file gives
        // nullptr like an unknown identifier; load has logged the reason.
        for (const auto& record : load().events)
            if (record.uid == identifier)
                return makeEvent(record);
    } catch (const Error&) {
    }
    return nullptr;
}

} // namespace EventKit
