#pragma once
// What changes while the sandbox runs, shared by the R4 server and the backend: appointments,
// which slots they hold, the dynamically registered OAuth clients and the client-assertion ids
// already used. Every change is written at once to "state.json" in the data folder (atomically);
// the slots themselves are made again from the seed's schedules at each start. Safe from any thread.

#include "FHIR/R4/Appointment.h"
#include "SandboxCore/Schedule.h"
#include "SandboxCore/SeedData.h"

#include "Foundation/Concurrency/Mutex.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Sandbox {

class SandboxState {
public:
    struct Client {
        std::string clientId;
        std::string softwareId;
        std::string patientId; // the patient whose sign-in registered the client
        nlohmann::ordered_json jwks;
        std::vector<std::string> redirectUris;
        double issuedAt = 0;
    };
    enum class BookingResult { booked, slotTaken, unknownSlot };
    enum class UpdateResult { updated, notFound, slotTaken };

    // The day the saved state was made from the seed, or nothing without a readable state file.
    static std::optional<std::string> savedAnchorDay(const std::filesystem::path& file);

    // Loads the saved state from `file`, or makes a new one from the seed (also with `reset`). An
    // unreadable saved state is kept aside as "state.json.unreadable" rather than overwritten.
    SandboxState(const SeedData& seed, std::filesystem::path file, const std::string& anchorDay, bool reset);

    const std::string& anchorDay() const { return anchorDay_; }

    std::shared_ptr<const FHIR::R4::Appointment> appointment(const std::string& id) const;
    std::vector<std::shared_ptr<const FHIR::R4::Appointment>> appointments() const;
    // Applies `change` to a copy of the appointment and stores it; a change that makes a cancelled
    // appointment hold its time again fails when that time has been booked meanwhile.
    UpdateResult update(const std::string& id, const std::function<void(FHIR::R4::Appointment&)>& change,
                        std::shared_ptr<const FHIR::R4::Appointment>* updated = nullptr);
    // Stores a new appointment that holds `slotId`, when that slot is still free.
    BookingResult book(std::shared_ptr<FHIR::R4::Appointment> appointment, const std::string& slotId);

    std::optional<ScheduledSlot> slot(const std::string& id) const;
    bool isFree(const std::string& slotId) const;
    // Free slots starting in [from, to), oldest first; empty ids match everything. At most `limit`.
    std::vector<ScheduledSlot> freeSlots(const std::string& practitionerId, const std::string& locationId,
                                         const std::string& visitType, double from, double to,
                                         size_t limit) const;

    void registerClient(Client client);
    std::optional<Client> client(const std::string& clientId) const;
    // Records a client-assertion id until its expiry; false when it was seen before.
    bool useAssertionId(const std::string& jti, double expiresAt);

private:
    // The constructor calls the first two before the state is shared; the rest run under mutex_.
    void makeSlots(const SeedData& seed) VT_REQUIRES(mutex_);
    void loadFrom(const nlohmann::ordered_json& saved) VT_REQUIRES(mutex_);
    void markHeldSlots(const FHIR::R4::Appointment& appointment, const std::string& id) VT_REQUIRES(mutex_);
    std::vector<std::string> slotsHeldBy(const FHIR::R4::Appointment& appointment) const VT_REQUIRES(mutex_);
    void save() const VT_REQUIRES(mutex_);

    std::filesystem::path file_;
    std::string anchorDay_;
    mutable Foundation::Mutex mutex_;
    std::vector<std::string> order_ VT_GUARDED_BY(mutex_); // appointment ids in creation order
    std::unordered_map<std::string, std::shared_ptr<const FHIR::R4::Appointment>>
        appointments_ VT_GUARDED_BY(mutex_);
    std::vector<ScheduledSlot> slots_ VT_GUARDED_BY(mutex_); // by start
    std::unordered_map<std::string, size_t> slotIndex_ VT_GUARDED_BY(mutex_);
    std::unordered_map<std::string, std::string> heldBy_ VT_GUARDED_BY(mutex_); // slot id → appointment id
    std::map<std::string, Client> clients_ VT_GUARDED_BY(mutex_);
    std::map<std::string, double> usedAssertions_ VT_GUARDED_BY(mutex_);
};

// Whether an appointment with this status keeps its time (booked, arrived...), unlike cancelled,
// noshow and entered-in-error ones.
bool holdsItsTime(const std::string& status);

} // namespace Sandbox
