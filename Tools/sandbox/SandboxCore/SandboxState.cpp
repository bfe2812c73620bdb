/*
 * Holds the sandbox's changing data in memory and mirrors it to one JSON file. Construction builds
 * the slots from the seed, then loads appointments either from the file or from the seed's
 * templates, both through loadFrom. Which appointment holds which slot is never written out: it is
 * worked out again from the appointments at load. Public methods that touch shared data lock
 * mutex_ and call private helpers that expect it held. A successful change rewrites the whole file
 * before the method returns.
 */
#include "SandboxCore/SandboxState.h"

#include "FHIR/Error.h"
#include "FHIR/JSONDecoder.h"
#include "FHIR/JSONEncoder.h"
#include "Foundation/AtomicFile.h"
#include "Foundation/Calendar.h"
#include "Foundation/Clock.h"
#include "OSLog/Logger.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Sandbox {
namespace {

using json = nlohmann::ordered_json;
const OSLog::Logger logger("VantraSandbox", "state");
constexpr size_t largestClientCount = 1000;

// Has three results the constructor tells apart: nothing when the file cannot be opened, a null
// value when it opens but is not an object with an anchorDay, and otherwise the parsed object.
std::optional<json> readState(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("anchorDay"))
        return json();
    return parsed;
}

// Gives 0 for a missing or unreadable time. slotsHeldBy tests for start > 0, so 0 works there as
// "no time".
double instant(const FHIR::Primitive<FHIR::Instant>& value) {
    if (value.value) {
        if (auto moment = value.value->moment())
            return moment->timeIntervalSince1970();
    }
    return 0;
}

// "Practitioner/p1" gives "p1"; a reference without a slash comes back whole.
std::string lastPiece(const std::string& reference) {
    auto slash = reference.rfind('/');
    return slash == std::string::npos ? reference : reference.substr(slash + 1);
}

// Takes the first participant whose reference begins with "Practitioner/"; an absolute URL does
// not match. The empty result makes slotsHeldBy skip its search by time.
std::string practitionerOf(const FHIR::R4::Appointment& appointment) {
    for (const auto& participant : appointment.participant) {
        if (participant.actor && participant.actor->reference.value &&
            participant.actor->reference.value->rfind("Practitioner/", 0) == 0)
            return lastPiece(*participant.actor->reference.value);
    }
    return "";
}

} // namespace

// An empty or unfamiliar status counts as holding, so an appointment without a status still blocks
// its slots.
bool holdsItsTime(const std::string& status) {
    return status != "cancelled" && status != "noshow" && status != "entered-in-error";
}

std::optional<std::string> SandboxState::savedAnchorDay(const std::filesystem::path& file) {
    auto saved = readState(file);
    if (!saved || saved->is_null() || !(*saved)["anchorDay"].is_string())
        return std::nullopt;
    return (*saved)["anchorDay"].get<std::string>();
}

SandboxState::SandboxState(const SeedData& seed, std::filesystem::path file, const std::string& anchorDay,
                           bool reset)
    : file_(std::move(file)), anchorDay_(anchorDay) {
    // Slots must exist before loadFrom runs, because marking held slots looks them up in slots_
    // and slotIndex_.
    makeSlots(seed);
    // With reset the file is not even read, so it is not set aside either: save() below replaces
    // it.
    std::optional<json> saved = reset ? std::nullopt : readState(file_);
    if (saved && !saved->is_null()) {
        try {
            loadFrom(*saved);
            return;
        } catch (const std::exception& error) {
            logger.error("The saved state cannot be read (%{public}s); it is kept as state.json.unreadable",
                         {error.what()});
        }
    }
    // Reached with a value only when the file was opened but was either malformed or refused by
    // loadFrom. A missing file or a reset skips the rename.
    if (saved) {
        std::error_code ignored;
        std::filesystem::rename(file_, file_.string() + ".unreadable", ignored);
    }
    // loadFrom may have thrown halfway, after storing some items. Without clearing them, a
    // template with the same id would be refused as a duplicate and old holdings would block
    // slots. The slots stay, as they depend only on the seed and the anchor day.
    order_.clear();
    appointments_.clear();
    heldBy_.clear();
    clients_.clear();
    usedAssertions_.clear();
    // The templates still carry day placeholders; they become real times here, counted from
    // anchorDay_. Wrapping them in the shape of a saved file lets loadFrom serve both cases, with
    // the absent clients and assertions read as empty lists.
    json templates = SeedData::resolveDates(seed.appointmentTemplates, anchorDay_, seed.timeZone);
    loadFrom(json{{"anchorDay", anchorDay_}, {"appointments", templates}});
    save();
}

// Adds to the members without clearing them and throws at the first bad item, leaving earlier ones
// stored. It does not read anchorDay from the file: the constructor's argument stays in force and
// goes into the next save.
void SandboxState::loadFrom(const json& saved) {
    FHIR::JSONDecoder decoder;
    for (const auto& item : saved.value("appointments", json::array())) {
        std::shared_ptr<FHIR::R4::Appointment> appointment;
        try {
            appointment = decoder.decode<FHIR::R4::Appointment>(item.dump());
        } catch (const FHIR::Error& error) {
            // Rethrown as a std::runtime_error so that the constructor's handler catches it and
            // can log where decoding failed.
            throw std::runtime_error("an appointment: " + error.path() + ": " + error.message());
        }
        const std::string id = appointment->id.valueOr("");
        // The id is the key in appointments_ and heldBy_, and a repeated one would also stand
        // twice in order_ and so be saved twice.
        if (id.empty() || appointments_.count(id))
            throw std::runtime_error("an appointment without an id of its own");
        if (holdsItsTime(appointment->status.valueOr("")))
            markHeldSlots(*appointment, id);
        order_.push_back(id);
        appointments_[id] = std::move(appointment);
    }
    for (const auto& item : saved.value("clients", json::array())) {
        Client client;
        // client_id and jwks are required, since at() throws without them; the other fields fall
        // back to defaults.
        client.clientId = item.at("client_id").get<std::string>();
        client.softwareId = item.value("software_id", "");
        client.patientId = item.value("patient", "");
        client.jwks = item.at("jwks");
        client.redirectUris = item.value("redirect_uris", std::vector<std::string>{});
        client.issuedAt = item.value("client_id_issued_at", 0.0);
        clients_[client.clientId] = std::move(client);
    }
    for (const auto& item : saved.value("usedAssertions", json::array()))
        usedAssertions_[item.at("jti").get<std::string>()] = item.at("exp").get<double>();
}

void SandboxState::save() const {
    json saved = {{"version", 1}, {"anchorDay", anchorDay_}};
    json list = json::array();
    // Walking order_ keeps the creation order across restarts, which the unordered map alone would
    // lose. The encoder's text is parsed again so that the appointment nests as an object rather
    // than as a quoted string.
    for (const auto& id : order_)
        list.push_back(json::parse(FHIR::JSONEncoder::encode(*appointments_.at(id))));
    saved["appointments"] = std::move(list);
    json clients = json::array();
    for (const auto& [id, client] : clients_)
        clients.push_back({{"client_id", id},
                           {"software_id", client.softwareId},
                           {"patient", client.patientId},
                           {"jwks", client.jwks},
                           {"redirect_uris", client.redirectUris},
                           {"client_id_issued_at", client.issuedAt}});
    saved["clients"] = std::move(clients);
    json used = json::array();
    for (const auto& [jti, exp] : usedAssertions_)
        used.push_back({{"jti", jti}, {"exp", exp}});
    saved["usedAssertions"] = std::move(used);
    std::filesystem::create_directories(file_.parent_path());
    // Mode 0600 lets only the file's owner read and write it.
    Foundation::writeFileAtomically(Foundation::Data(saved.dump(1)), file_, 0600);
}

void SandboxState::makeSlots(const SeedData& seed) {
    int year = 0, month = 0, day = 0;
    std::sscanf(anchorDay_.c_str(), "%d-%d-%d", &year, &month, &day);
    Foundation::Calendar calendar(Foundation::Calendar::Identifier::gregorian);
    calendar.setTimeZone(seed.timeZone);
    // From the day the state was made to the last bookable day from now.
    Foundation::DateComponents first{};
    first.year = year;
    first.month = month;
    first.day = day;
    auto start = calendar.date(first);
    if (!start)
        throw std::runtime_error("state: bad anchor day " + anchorDay_);
    int slotDays = seed.settings.value("slotDays", 60);
    // Whole days passed since the anchor's midnight, plus the bookable days, plus one for today.
    // At 10.5 days after the anchor with slotDays 60 this is 10 + 60 + 1 = 71, so the offsets run
    // from 0 to 70 and the last one is 60 days from today.
    int days = static_cast<int>((Foundation::Date::now().timeIntervalSince(*start)) / 86400) + slotDays + 1;
    days = std::clamp(days, 1, 3660);
    for (int offset = 0; offset < days; ++offset) {
        Foundation::DateComponents components = first;
        // The day may run past the month's end: January 30 with offset 3 gives day 33. The
        // calendar is left to carry it into February, and the true date is read back from noon,
        // which a clock change does not push into a neighbouring day.
        components.day = day + offset;
        components.hour = 12;
        auto noon = calendar.date(components);
        if (!noon)
            continue;
        int weekday = calendar.component(Foundation::CalendarComponent::weekday, *noon);
        auto date = calendar.dateComponents({Foundation::CalendarComponent::year,
                                             Foundation::CalendarComponent::month,
                                             Foundation::CalendarComponent::day},
                                            *noon);
        for (const auto& schedule : seed.schedules) {
            if (!schedule.weekdays.count(weekday))
                continue;
            // Only slots that fit whole are made. A window from 540 to 600 with 25-minute slots
            // gives 540 and 565; 590 would end at 615 and is dropped.
            for (int minute = schedule.startMinute; minute + schedule.slotMinutes <= schedule.endMinute;
                 minute += schedule.slotMinutes) {
                // Each start is computed from its clock time rather than by adding seconds to
                // midnight, so 9:00 stays 9:00 on days when the clocks change.
                Foundation::DateComponents at = date;
                at.hour = minute / 60;
                at.minute = minute % 60;
                at.second = 0;
                auto begin = calendar.date(at);
                if (!begin)
                    continue;
                char id[64];
                // Schedule "a" on March 4, 2025 at 9:30 gives "a-202503040930". The date part
                // takes 13 characters, so a schedule id of up to 50 fits the buffer.
                std::snprintf(id, sizeof id, "%s-%04d%02d%02d%02d%02d", schedule.id.c_str(), *date.year,
                              *date.month, *date.day, minute / 60, minute % 60);
                double startTime = begin->timeIntervalSince1970();
                // The slot points into seed.schedules, so the seed must outlive this object and
                // that vector must not be changed or moved.
                slots_.push_back(
                    ScheduledSlot{id, &schedule, startTime, startTime + schedule.slotMinutes * 60.0});
            }
        }
    }
    // Schedules overlap in time, so the slots come out unsorted, while the lower_bound searches in
    // slotsHeldBy and freeSlots need them by start. The index stores positions and therefore has
    // to be built after the sort.
    std::sort(slots_.begin(), slots_.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    for (size_t i = 0; i < slots_.size(); ++i)
        slotIndex_[slots_[i].id] = i;
}

// An id can appear twice, once as a named slot and once by overlap; the callers only look ids up
// or emplace them, so repeats do no harm.
std::vector<std::string> SandboxState::slotsHeldBy(const FHIR::R4::Appointment& appointment) const {
    // The slots it names, and every slot of its practitioner that overlaps its time.
    std::vector<std::string> held;
    for (const auto& reference : appointment.slot) {
        auto id = lastPiece(reference.reference.valueOr(""));
        // A reference to a contained resource, such as "#x", is reduced to "x" so that it can
        // match a slot id.
        if (!id.empty() && id.front() == '#')
            id = id.substr(1);
        if (slotIndex_.count(id))
            held.push_back(id);
    }
    double start = instant(appointment.start), end = instant(appointment.end);
    std::string practitioner = practitionerOf(appointment);
    if (start > 0 && end > start && !practitioner.empty()) {
        // Slots are sorted by start only, so one that began earlier may still overlap. Starting 24
        // hours back catches slots up to that long. Touching is not overlapping: an appointment
        // from 9:00 to 9:30 leaves the 9:30 slot free. The match is by practitioner, so it spans
        // all of their schedules and locations.
        auto first =
            std::lower_bound(slots_.begin(), slots_.end(), start - 24 * 3600,
                             [](const ScheduledSlot& slot, double time) { return slot.start < time; });
        for (auto it = first; it != slots_.end() && it->start < end; ++it)
            if (it->schedule->practitionerId == practitioner && it->end > start && it->start < end)
                held.push_back(it->id);
    }
    return held;
}

void SandboxState::markHeldSlots(const FHIR::R4::Appointment& appointment, const std::string& id) {
    // emplace never replaces an entry, so when loaded appointments overlap, the first one in the
    // list keeps the slot.
    for (const auto& slotId : slotsHeldBy(appointment))
        heldBy_.emplace(slotId, id);
}

// The result stays valid and unchanged after the lock is released, because update stores a new
// copy instead of editing the shared one.
std::shared_ptr<const FHIR::R4::Appointment> SandboxState::appointment(const std::string& id) const {
    Foundation::MutexLock lock(mutex_);
    auto it = appointments_.find(id);
    return it == appointments_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<const FHIR::R4::Appointment>> SandboxState::appointments() const {
    Foundation::MutexLock lock(mutex_);
    std::vector<std::shared_ptr<const FHIR::R4::Appointment>> list;
    for (const auto& id : order_)
        list.push_back(appointments_.at(id));
    return list;
}

SandboxState::UpdateResult SandboxState::update(const std::string& id,
                                                const std::function<void(FHIR::R4::Appointment&)>& change,
                                                std::shared_ptr<const FHIR::R4::Appointment>* updated) {
    Foundation::MutexLock lock(mutex_);
    auto it = appointments_.find(id);
    if (it == appointments_.end())
        return UpdateResult::notFound;
    // `change` works on a copy while mutex_ is held. If it throws, or the new time is taken, the
    // stored appointment and its slots are as before.
    auto copy = std::make_shared<FHIR::R4::Appointment>(*it->second);
    change(*copy);
    bool held = holdsItsTime(it->second->status.valueOr("")), holds = holdsItsTime(copy->status.valueOr(""));
    if (holds) {
        for (const auto& slotId : slotsHeldBy(*copy)) {
            auto owner = heldBy_.find(slotId);
            // Slots it already holds do not count against it, so an appointment can move to a time
            // that overlaps its old one.
            if (owner != heldBy_.end() && owner->second != id)
                return UpdateResult::slotTaken;
        }
    }
    // Runs only after the check has passed. Dropping all old holdings before marking the new ones
    // frees the slots a moved or cancelled appointment no longer covers.
    if (held)
        std::erase_if(heldBy_, [&](const auto& entry) { return entry.second == id; });
    if (holds)
        markHeldSlots(*copy, id);
    it->second = copy;
    save();
    if (updated)
        *updated = copy;
    return UpdateResult::updated;
}

SandboxState::BookingResult SandboxState::book(std::shared_ptr<FHIR::R4::Appointment> appointment,
                                               const std::string& slotId) {
    Foundation::MutexLock lock(mutex_);
    if (!slotIndex_.count(slotId))
        return BookingResult::unknownSlot;
    if (heldBy_.count(slotId))
        return BookingResult::slotTaken;
    // The requested slot may be free while the appointment's own time overlaps another booking of
    // the same practitioner, so those slots are checked as well.
    for (const auto& held : slotsHeldBy(*appointment))
        if (heldBy_.count(held))
            return BookingResult::slotTaken;
    // The appointment must arrive with an id that is not yet in use, since loadFrom refuses a file
    // with an empty or repeated one.
    const std::string id = appointment->id.valueOr("");
    markHeldSlots(*appointment, id);
    // Holds the requested slot even if the appointment neither names it nor overlaps it; does
    // nothing when the line above already marked it.
    heldBy_.emplace(slotId, id);
    order_.push_back(id);
    appointments_[id] = std::move(appointment);
    save();
    return BookingResult::booked;
}

std::optional<ScheduledSlot> SandboxState::slot(const std::string& id) const {
    Foundation::MutexLock lock(mutex_);
    auto it = slotIndex_.find(id);
    return it == slotIndex_.end() ? std::nullopt : std::optional(slots_[it->second]);
}

// The answer can be outdated once the lock is released; book checks again under its own lock.
bool SandboxState::isFree(const std::string& slotId) const {
    Foundation::MutexLock lock(mutex_);
    return slotIndex_.count(slotId) && !heldBy_.count(slotId);
}

std::vector<ScheduledSlot> SandboxState::freeSlots(const std::string& practitionerId,
                                                   const std::string& locationId,
                                                   const std::string& visitType, double from, double to,
                                                   size_t limit) const {
    Foundation::MutexLock lock(mutex_);
    std::vector<ScheduledSlot> found;
    auto first = std::lower_bound(slots_.begin(), slots_.end(), from,
                                  [](const ScheduledSlot& slot, double time) { return slot.start < time; });
    for (auto it = first; it != slots_.end() && it->start < to && found.size() < limit; ++it) {
        const auto& schedule = *it->schedule;
        if ((!practitionerId.empty() && schedule.practitionerId != practitionerId) ||
            (!locationId.empty() && schedule.locationId != locationId) || heldBy_.count(it->id))
            continue;
        // A schedule that lists no visit types accepts every type, so it passes this filter.
        if (!visitType.empty() && !schedule.visitTypes.empty() &&
            std::find(schedule.visitTypes.begin(), schedule.visitTypes.end(), visitType) ==
                schedule.visitTypes.end())
            continue;
        found.push_back(*it);
    }
    return found;
}

void SandboxState::registerClient(Client client) {
    Foundation::MutexLock lock(mutex_);
    // Every sign-in registers a new client; keep the newest ones only.
    while (clients_.size() >= largestClientCount) {
        // With 1000 clients stored, the one with the smallest issuedAt goes and the new one brings
        // the count back to 1000. The loop also trims a loaded file that held more.
        auto oldest = clients_.begin();
        for (auto it = clients_.begin(); it != clients_.end(); ++it)
            if (it->second.issuedAt < oldest->second.issuedAt)
                oldest = it;
        clients_.erase(oldest);
    }
    clients_[client.clientId] = std::move(client);
    save();
}

std::optional<SandboxState::Client> SandboxState::client(const std::string& clientId) const {
    Foundation::MutexLock lock(mutex_);
    auto it = clients_.find(clientId);
    return it == clients_.end() ? std::nullopt : std::optional(it->second);
}

bool SandboxState::useAssertionId(const std::string& jti, double expiresAt) {
    Foundation::MutexLock lock(mutex_);
    double now = Foundation::Clock::current()->now();
    // Expired ids are dropped first so the table does not grow forever; false therefore means seen
    // and not yet expired. expiresAt must be on the same scale as the clock's now().
    std::erase_if(usedAssertions_, [now](const auto& entry) { return entry.second < now; });
    // Lookup and insertion are one step under the lock, so of two simultaneous calls with the same
    // id only one gets true.
    if (!usedAssertions_.emplace(jti, expiresAt).second)
        return false;
    save();
    return true;
}

} // namespace Sandbox
