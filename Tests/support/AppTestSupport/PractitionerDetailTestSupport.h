/*
 * Practitioners and locations are built from small parameter sets, then served by fakes that
 * count, block or refuse requests. The location service and the held practitioner service note a
 * request before blocking, so a test can wait for its arrival, look at the screen in between and
 * then release it. What comes out is captured at two ends: the recording view logs calls from the
 * view model, and the recording routes log the data given to each coordinator. The services and
 * the view guard their logs with a mutex because calls may come from several threads, while the
 * routes keep a plain vector.
 */
#pragma once
// Fixtures for the practitioner screen's tests: practitioners and locations built in memory, a
// location service that answers from a table (one id may throw) and records how many requests
// were in flight at once, a view that records what the view model tells it, and coordinator
// creators that record what the screen hands to the location detail and the booking flow.

#include "ShellTestSupport.h"
#include "TestSupport/LeakCheck.h"

#include "VantraCore/Models/CoreData/VTCodableConcept.h"
#include "VantraCore/Models/Location/VTAddressModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/PractitionerRole/VTAffiliationModel.h"
#include "VantraCore/Models/PractitionerRole/VTLocationReferenceModel.h"
#include "VantraCore/Models/PractitionerRole/VTPractitionerRoleModel.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerServiceProtocol.h"

#include <algorithm>
#include <any>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace PractitionerDetailTest {

struct PractitionerData {
    std::optional<std::string> about = "Dr. Berg sees families.";
    std::optional<std::string> gender = "female";
    std::optional<std::string> qualification = "doctor of medicine";
    // The first role's status; absent: no role at all.
    std::optional<std::string> status = "accepting";
    // Each id becomes one location reference on the single role, in this order.
    std::vector<std::string> locationIDs = {"loc-a", "loc-b"};
    // How many affiliations of each kind the role gets; zero adds none.
    int groups = 1, hospitals = 3;
};

inline std::shared_ptr<VantraCore::VTPractitionerModel> practitioner(const PractitionerData& data = {}) {
    using namespace VantraCore;
    auto model = VTPractitionerModel::make();
    model->id = std::string("pr-01");
    model->name = std::string("anna berg");
    model->qualificationCode = std::string("MD");
    model->about = data.about;
    model->gender = data.gender;
    model->qualification = data.qualification;
    model->communication = std::vector<std::string>{"english", "SPANISH"};
    model->college = std::string("Harvard Medical School");
    model->residency = std::string("Massachusetts General Hospital");
    // The role is left out only when there is neither a status nor a location id, and the
    // affiliation counts then have no effect. With status nullopt but the default ids, a role is
    // still added, carrying no status.
    if (!data.status && data.locationIDs.empty())
        return model;
    auto role = VTPractitionerRoleModel::make();
    role->appointmentStatus = data.status;
    auto speciality = VTCodableConcept::make();
    speciality->text = std::string("family medicine");
    role->specialities.add(speciality);
    for (const auto& id : data.locationIDs) {
        auto reference = VTLocationReferenceModel::make();
        // The id is prefixed with the resource type, so "loc-a" is stored as "Location/loc-a".
        reference->reference = "Location/" + id;
        role->locations.add(reference);
    }
    for (int i = 0; i < data.groups; ++i) {
        auto affiliation = VTAffiliationModel::make();
        // Codes count from zero: the defaults give "grp-0" here and "hosp-0" to "hosp-2" below.
        affiliation->code = "grp-" + std::to_string(i);
        role->groupAffiliations.add(affiliation);
    }
    for (int i = 0; i < data.hospitals; ++i) {
        auto affiliation = VTAffiliationModel::make();
        affiliation->code = "hosp-" + std::to_string(i);
        role->hospitalAffiliations.add(affiliation);
    }
    model->practitionerRole.add(role);
    return model;
}

inline std::shared_ptr<VantraCore::VTLocationModel>
location(const std::string& id, std::optional<std::string> imageURL = std::nullopt) {
    auto model = VantraCore::VTLocationModel::make();
    model->id = id;
    // The name follows from the id, so "loc-a" is called "clinic loc-a" and a test can tell
    // locations apart by name.
    model->name = "clinic " + id;
    model->imageURL = std::move(imageURL);
    auto address = VantraCore::VTAddressModel::make();
    address->line = std::vector<std::string>{"1 Main Street"};
    address->city = std::string("Boston");
    address->state = std::string("MA");
    address->postalCode = std::string("02114");
    model->address = address;
    return model;
}

// Answers each id from `locations`; an id in `failing` throws, an unknown id gives nothing.
class RecordingLocationService final : public VantraCore::VTLocationServiceProtocol {
public:
    std::shared_ptr<VantraCore::VTLocationModel>
    fetchLocationDetails(const std::string& locationID) override {
        {
            std::unique_lock lock(mutex_);
            requested_.push_back(locationID);
            // A request counts as in flight from before the wait, and the peak never goes down.
            // With the service held, two parallel requests raise both numbers to 2; after release
            // the count returns to 0 and the peak stays 2.
            maxInFlight_ = std::max(maxInFlight_, ++inFlight_);
            released_.wait(lock, [&] { return !held_; });
        }
        // Lowers the count on every way out, including the throw below. It is created after the
        // block above has dropped the lock, because its destructor takes the same non-recursive
        // mutex.
        struct Leave {
            RecordingLocationService& service;
            ~Leave() {
                std::lock_guard lock(service.mutex_);
                --service.inFlight_;
            }
        } leave{*this};
        // Checked before the table, so an id in both fails. Both containers are read without the
        // lock, so fill them before requests start.
        if (failing.count(locationID))
            throw std::runtime_error("location " + locationID + " failed");
        auto found = locations.find(locationID);
        return found == locations.end() ? nullptr : found->second;
    }
    std::optional<std::vector<std::shared_ptr<VantraCore::VTLocationModel>>>
    fetchLocationList(const std::optional<VantraCore::VTLocationListPayload>&) override {
        return std::nullopt;
    }

    std::vector<std::string> requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    int maxInFlight() const {
        std::lock_guard lock(mutex_);
        return maxInFlight_;
    }

    // One flag covers all ids: while it is set, each arriving request waits, and release() lets
    // them all continue together.
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }

    std::map<std::string, std::shared_ptr<VantraCore::VTLocationModel>> locations;
    std::set<std::string> failing;

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    std::vector<std::string> requested_;
    int inFlight_ = 0, maxInFlight_ = 0;
};

// Never asked: every entry into the screen brings its practitioner.
class UnusedPractitionerService final : public VantraCore::VTPractitionerServiceProtocol {
public:
    std::shared_ptr<VantraCore::VTPractitionerModel> fetchPractitionerData(const std::string&) override {
        // Each read throws instead of giving an empty answer, so an unexpected call can't pass for
        // a practitioner without data.
        throw std::logic_error("unexpected");
    }
    PractitionerList fetchPractitionerListWithRole(const VantraCore::VTPractitionerListPayload&) override {
        throw std::logic_error("unexpected");
    }
    std::shared_ptr<VantraCore::VTPractitionerModel>
    fetchPractitionerWithRole(const std::string&, const std::optional<std::string>&) override {
        throw std::logic_error("unexpected");
    }
    RoleList fetchPractitionerRole(const std::string&, const std::optional<std::string>&) override {
        throw std::logic_error("unexpected");
    }
    PractitionerList
    fetchSpecializedPractitioners(const std::optional<VantraCore::VTPractitionerListPayload>&) override {
        throw std::logic_error("unexpected");
    }
};

// Answers the practitioner read with `answer` once released; the other reads are not used.
class HeldPractitionerService final : public VantraCore::VTPractitionerServiceProtocol {
public:
    // The reads other than fetchPractitionerWithRole return at once with nothing; they neither
    // wait nor change asked().
    std::shared_ptr<VantraCore::VTPractitionerModel> fetchPractitionerData(const std::string&) override {
        return nullptr;
    }
    PractitionerList fetchPractitionerListWithRole(const VantraCore::VTPractitionerListPayload&) override {
        return std::nullopt;
    }
    std::shared_ptr<VantraCore::VTPractitionerModel>
    fetchPractitionerWithRole(const std::string& id,
                              const std::optional<std::string>& availability) override {
        std::unique_lock lock(mutex_);
        // Joins id and availability: "pr-01" with "today" reads "pr-01+today", and without
        // availability just "pr-01". It is written before the wait, so a test can check it while
        // the read is held; a later call overwrites it.
        asked_ = id + (availability ? "+" + *availability : "");
        released_.wait(lock, [&] { return released; });
        return answer;
    }
    RoleList fetchPractitionerRole(const std::string&, const std::optional<std::string>&) override {
        return std::nullopt;
    }
    PractitionerList
    fetchSpecializedPractitioners(const std::optional<VantraCore::VTPractitionerListPayload>&) override {
        return std::nullopt;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            // Works once: nothing sets the flag back, so reads after this return without waiting.
            released = true;
        }
        released_.notify_all();
    }
    std::string asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

    // Set this before release(). It is read after the wait, and the mutex taken by release() makes
    // the earlier write visible to the waiting thread. Left null, the read gives null.
    std::shared_ptr<VantraCore::VTPractitionerModel> answer;

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool released = false;
    std::string asked_;
};

// What the view model told its screen, in order, with the thread each call came on.
class RecordingView final : public VantraCore::VTPractitionerDetailViewBehaviour {
public:
    void serviceStarted() override { record("started"); }
    void serviceEnded() override { record("ended"); }
    void showServiceError() override { record("error"); }
    void navigateToLocationDetails(const std::shared_ptr<VantraCore::VTLocationModel>& location) override {
        // The location must not be null, as it is dereferenced here. One without an id is logged
        // as "open " with nothing after it.
        record("open " + location->id.get().value_or(""));
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // True as well when nothing has been recorded, so check events() alongside it.
    bool allOnMainThread() const {
        std::lock_guard lock(mutex_);
        return allOnMain_;
    }

private:
    void record(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        // Once a call arrives off the main thread this stays false, whatever follows. The thread
        // is tested inside the call itself, so it is the caller's thread that counts.
        allOnMain_ = allOnMain_ && Foundation::Thread::isMainThread();
    }
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    bool allOnMain_ = true;
};

// The location detail and booking rows, recording the data each coordinator was started with.
struct RecordingRoutes {
    struct Started {
        std::string row;
        std::any data;
    };
    std::vector<Started> started;
    TestSupport::LeakCheck leaks; // each row's coordinator is freed with the screens

    // Stands in for a real coordinator: starting it shows no screen and only appends to the
    // routes' list. It holds a reference to the routes, which must therefore outlive it.
    class Coordinator : public VantraCore::VTNavigationCoordinator {
    public:
        // The using-declaration below keeps the base class's other start overloads callable, which
        // the override would otherwise hide.
        Coordinator(RecordingRoutes& routes, std::string row) : routes_(routes), row_(std::move(row)) {}
        using VTNavigationCoordinator::start;
        // The std::any is copied, so a shared pointer inside it keeps its object alive for as long
        // as the entry stays in the list.
        void start(const std::any& data) override { routes_.started.push_back({row_, data}); }

    private:
        RecordingRoutes& routes_;
        std::string row_;
    };

    VantraCore::VTCoordinatorCreators::NavigationCreator row(std::string name) {
        // Captures this, so the routes object must stay in place, neither moved nor destroyed,
        // while the creators can still be called. Each call makes a new coordinator under the same
        // row name and ignores the navigation controller.
        return [this, name](const std::shared_ptr<UIKit::UINavigationController>&) {
            auto coordinator = std::make_shared<Coordinator>(*this, name);
            leaks.watch(coordinator);
            return coordinator;
        };
    }
    // Fills in just these two rows; the others keep their default values.
    VantraCore::VTCoordinatorCreators table() {
        VantraCore::VTCoordinatorCreators creators;
        creators.locationDetail = row("locationDetail");
        creators.bookAppointment = row("bookAppointment");
        return creators;
    }
};

} // namespace PractitionerDetailTest
