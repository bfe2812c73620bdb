/*
 * Requests run on the caller's thread, are logged, may block on a condition variable until the
 * test lets them go, and then answer from tables the test has filled. A test holds a key, triggers
 * the request, checks the log and releases keys in whatever order it wants the answers to land.
 * The location service has no such gate: it logs the id and answers or throws at once. Builders at
 * the end produce places and location records from defaults, so a test states only the field it
 * varies.
 */
#pragma once
// Fakes for the place search and location detail tests: a places service and a location service
// whose answers are scripted per request and can be held until released (so answers can be
// made to arrive out of order), a delegate that records the places handed back, a coordinator
// row that records what it was started with, and a location record builder.

#include "Foundation/Decimal.h"
#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"
#include "VantraCore/Models/Location/VTAddressModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Location/VTPositionModel.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewControllerDelegate.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Places/VTPlacesServiceProtocol.h"

#include <any>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace LocationScreensTest {

// A request key ("auto:<text>" or "details:<placeId>") may be held; a held request waits until
// released. Unscripted requests fail.
class ScriptedPlacesService final : public VantraCore::VTPlacesServiceProtocol {
public:
    std::optional<std::vector<VantraCore::VTGMPlaceModel>>
    fetchAutoCompletePlaces(const std::string& text) override {
        // The wait comes before this function takes the lock, because wait() locks the same
        // non-recursive mutex itself. The table is read only after release, so an entry is looked
        // up when the answer is due.
        wait("auto:" + text);
        std::lock_guard lock(mutex_);
        auto found = predictions.find(text);
        if (found == predictions.end())
            throw std::runtime_error("autocomplete failed");
        return found->second;
    }
    std::optional<VantraCore::VTGMPlaceDetailModel> fetchPlaceDetails(const std::string& placeId) override {
        wait("details:" + placeId);
        std::lock_guard lock(mutex_);
        auto found = places.find(placeId);
        if (found == places.end())
            throw std::runtime_error("details failed");
        return found->second;
    }

    // Affects requests that reach wait() afterwards; one already past it is not stopped. The key
    // stays held for repeated requests too, and since the keys form a set, holding one twice still
    // takes a single release.
    void hold(const std::string& key) {
        std::lock_guard lock(mutex_);
        held_.insert(key);
    }
    void release(const std::string& key) {
        {
            std::lock_guard lock(mutex_);
            held_.erase(key);
        }
        // All waiters share one condition variable, whatever their key, so each must wake and
        // check its own key. Waking just one could pick a request that is still held and leave the
        // released one asleep.
        released_.notify_all();
    }
    void releaseAll() {
        {
            std::lock_guard lock(mutex_);
            held_.clear();
        }
        released_.notify_all();
    }
    // Returns a copy in order of arrival, including requests that are still held or that later
    // fail.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // Set before the screen asks.
    std::map<std::string, std::vector<VantraCore::VTGMPlaceModel>> predictions;
    std::map<std::string, VantraCore::VTGMPlaceDetailModel> places;

private:
    void wait(const std::string& key) {
        std::unique_lock lock(mutex_);
        // Logged before blocking, so a test can see that a held request has arrived. The wait
        // gives up the mutex while it sleeps, which lets hold(), release() and requests() run
        // meanwhile.
        requests_.push_back(key);
        released_.wait(lock, [&] { return !held_.count(key); });
    }
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::set<std::string> held_;
    std::vector<std::string> requests_;
};

class ScriptedLocationService final : public VantraCore::VTLocationServiceProtocol {
public:
    std::shared_ptr<VantraCore::VTLocationModel>
    fetchLocationDetails(const std::string& locationID) override {
        std::lock_guard lock(mutex_);
        // Recorded before the answer is checked, so calls() counts failed reads as well.
        requested.push_back(locationID);
        // A null answer is the scripted failure: the read throws and never returns null.
        if (!answer)
            throw std::runtime_error("location read failed");
        return answer;
    }
    std::optional<std::vector<std::shared_ptr<VantraCore::VTLocationModel>>>
    fetchLocationList(const std::optional<VantraCore::VTLocationListPayload>&) override {
        return std::nullopt;
    }
    std::size_t calls() const {
        std::lock_guard lock(mutex_);
        return requested.size();
    }

    std::shared_ptr<VantraCore::VTLocationModel> answer;
    std::vector<std::string> requested;

private:
    mutable std::mutex mutex_;
};

class RecordingSearchDelegate final : public VantraCore::VTLocationSearchViewControllerDelegate {
public:
    void didUpdateData(const std::shared_ptr<VantraCore::VTGMPlaceDetailModel>& data) override {
        // Stores a copy of the place, so later changes to the shared object don't alter the
        // record; a null hand-back is kept as an empty entry.
        received.push_back(data ? std::optional(*data) : std::nullopt);
    }
    std::vector<std::optional<VantraCore::VTGMPlaceDetailModel>> received;
};

inline VantraCore::VTGMPlaceDetailModel place(const std::string& name, const std::string& placeId, double lat,
                                              double lng) {
    // The address is derived from the name: "Clinic" gives "Clinic, MA, USA".
    return VantraCore::VTGMPlaceDetailModel(
        name, placeId, name + ", MA, USA", VantraCore::VTGMGeometryModel(VantraCore::VTGMLocation(lat, lng)));
}

// Coordinates are text here and become decimals in location(). Setting a field to nullopt builds a
// record without that value.
struct LocationFields {
    std::optional<std::string> name = "back bay primary care";
    std::optional<std::string> telecom = "6175550101";
    std::optional<std::string> npi = "1487650137";
    std::optional<std::string> bca = "BCA-1001";
    std::optional<std::string> latitude = "40.7128";
    std::optional<std::string> longitude = "-74.006";
    std::optional<std::string> imageURL;
};

// The defaults with one change: fields([](auto& f) { f.npi = std::nullopt; }).
template <class Change> LocationFields fields(Change change) {
    LocationFields result;
    change(result);
    return result;
}

inline std::shared_ptr<VantraCore::VTLocationModel> location(const LocationFields& fields = {}) {
    auto model = VantraCore::VTLocationModel::make();
    model->id = std::string("loc-01");
    model->name = fields.name;
    model->telecom = fields.telecom;
    model->npiValue = fields.npi;
    model->bcaValue = fields.bca;
    model->imageURL = fields.imageURL;
    auto address = VantraCore::VTAddressModel::make();
    address->line = std::vector<std::string>{"233 newbury street"};
    address->city = std::string("boston");
    address->state = std::string("ma");
    address->postalCode = std::string("02116");
    model->address = address;
    // With neither coordinate the model gets no position from here; with just one, it gets a
    // position in which only that coordinate is assigned.
    if (fields.latitude || fields.longitude) {
        auto position = VantraCore::VTPositionModel::make();
        if (fields.latitude)
            position->latitude = Foundation::Decimal::fromString(*fields.latitude);
        if (fields.longitude)
            position->longitude = Foundation::Decimal::fromString(*fields.longitude);
        model->position = position;
    }
    return model;
}

} // namespace LocationScreensTest
