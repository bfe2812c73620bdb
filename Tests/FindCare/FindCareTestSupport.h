/*
 * Each scripted search service forwards its search method to a Script, which numbers the call, may
 * park the calling thread, and then throws or returns an answer. Tests steer a Script from another
 * thread by holding and releasing call numbers and polling its counters, so that bookkeeping sits
 * behind one mutex. RecordingFindCareView guards its record the same way. RecordingRoutes installs
 * creators whose coordinators append to its own list of starts, so it has to outlive the
 * coordinators made from it.
 */
#pragma once
// Fakes for the find-care tests: search services whose calls record their payloads and answer
// with scripted lists or failures (a held call waits until released), a filter-list service, a
// recording search view, models with the few fields the screens show, and recording routes.

#include "AppTestSupport/LoginTestSupport.h"
#include "AppTestSupport/ShellTestSupport.h"
#include "TestSupport/LeakCheck.h"

#include "UIKit/UINavigationControllerDelegate.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/Speciality/VTSpecialityModel.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/FindCare/VTFindCareFilterServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Speciality/VTSpecialityServiceProtocol.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace FindCareTestSupport {

using LoginTestSupport::eventually;

// Sets the id and the name and leaves the other fields as make() gives them. A test that needs
// another field sets it on the returned model.
inline std::shared_ptr<VantraCore::VTPractitionerModel> practitioner(const std::string& id,
                                                                     const std::string& name) {
    auto model = VantraCore::VTPractitionerModel::make();
    model->id = id;
    model->name = name;
    return model;
}

inline std::shared_ptr<VantraCore::VTLocationModel> location(const std::string& id, const std::string& name) {
    auto model = VantraCore::VTLocationModel::make();
    model->id = id;
    model->name = name;
    return model;
}

// A count of 2 gives code-0 "Speciality 0" and code-1 "Speciality 1"; zero or less gives an empty
// list. The prefix changes the names but not the codes, so two lists with different prefixes share
// their codes.
inline std::vector<VantraCore::VTSpecialityModel> specialities(int count,
                                                               const std::string& prefix = "Speciality") {
    std::vector<VantraCore::VTSpecialityModel> list;
    for (int i = 0; i < count; ++i)
        list.emplace_back("code-" + std::to_string(i), prefix + " " + std::to_string(i));
    return list;
}

// Call i answers with answers[i] (or the last one), or throws failures[i]; calls listed in
// `held` wait until released. Payloads are recorded in call order.
template <class Payload, class Result> class Script {
public:
    Result call(const Payload& payload) {
        std::unique_lock lock(mutex_);
        // The number of payloads recorded so far is this call's index, counted from 0. Reading it
        // and storing the payload under one lock gives concurrent calls different indexes.
        const std::size_t index = payloads_.size();
        payloads_.push_back(payload);
        changed_.notify_all();
        // Waiting gives up the mutex, so other calls and the counters go on while this one is
        // parked. The test looks at this call's own index, so releasing call 0 leaves a held call
        // 1 asleep. A call that is not held passes straight through.
        changed_.wait(lock, [&] { return !held_.count(index); });
        // Counted before the outcome is chosen, so a call that throws counts too. A test that sees
        // the new number knows the answer was picked, not that the screen has handled it, and
        // still has to run its loop.
        ++finished_;
        // A failure wins over an answer and does not shift the later ones: with answers A, B, C
        // and a failure at 1, the calls give A, a throw, then C.
        if (auto failure = failures.find(index); failure != failures.end())
            throw std::runtime_error(failure->second);
        // Result{} is an absent list for the optional results and an empty vector for
        // specialities. This check also protects the size() - 1 below, which would wrap around for
        // an empty list.
        if (answers.empty())
            return Result{};
        // With two answers, call 5 gives min(5, 1) = 1, the second answer.
        return answers.at(std::min(index, answers.size() - 1));
    }
    // Set the hold before the call arrives. An index whose call has already answered stops
    // nothing, yet waiting() would count it until it is released.
    void hold(std::size_t index) {
        std::lock_guard lock(mutex_);
        held_.insert(index);
    }
    void release(std::size_t index) {
        {
            std::lock_guard lock(mutex_);
            held_.erase(index);
        }
        // Held calls share one condition variable, so all are woken and each checks its own index;
        // waking a single one could pick a call that is still held. The lock is already dropped,
        // so a woken call can take it.
        changed_.notify_all();
    }
    // Returns a copy, so a test can look through it while further calls append.
    std::vector<Payload> payloads() const {
        std::lock_guard lock(mutex_);
        return payloads_;
    }
    std::size_t calls() const { return payloads().size(); }
    // Calls that have answered (or thrown).
    std::size_t finished() const {
        std::lock_guard lock(mutex_);
        return finished_;
    }
    // Calls made and still held.
    std::size_t waiting() const {
        std::lock_guard lock(mutex_);
        // A held index counts once its call has arrived: with 0 and 3 held and two calls made, the
        // result is 1.
        return static_cast<std::size_t>(std::count_if(
            held_.begin(), held_.end(), [&](std::size_t index) { return index < payloads_.size(); }));
    }

    // Calls read answers and failures under the lock, but tests write them without it, so fill
    // both before a call that reads them can be running.
    std::vector<Result> answers;
    std::map<std::size_t, std::string> failures;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::size_t> held_;
    std::vector<Payload> payloads_;
    std::size_t finished_ = 0;
};

// The specialised search alone is scripted; the other fetches answer at once with null or no list
// and leave no trace in the script.
class FakePractitionerService final : public VantraCore::VTPractitionerServiceProtocol {
public:
    std::shared_ptr<VantraCore::VTPractitionerModel> fetchPractitionerData(const std::string&) override {
        return nullptr;
    }
    PractitionerList fetchPractitionerListWithRole(const VantraCore::VTPractitionerListPayload&) override {
        return std::nullopt;
    }
    std::shared_ptr<VantraCore::VTPractitionerModel>
    fetchPractitionerWithRole(const std::string&, const std::optional<std::string>&) override {
        return nullptr;
    }
    RoleList fetchPractitionerRole(const std::string&, const std::optional<std::string>&) override {
        return std::nullopt;
    }
    PractitionerList fetchSpecializedPractitioners(
        const std::optional<VantraCore::VTPractitionerListPayload>& payload) override {
        // A missing payload is recorded as a default one, so payloads() cannot tell the two apart.
        return script.call(payload.value_or(VantraCore::VTPractitionerListPayload{}));
    }
    Script<VantraCore::VTPractitionerListPayload, PractitionerList> script;
};

class FakeLocationService final : public VantraCore::VTLocationServiceProtocol {
public:
    using LocationList = std::optional<std::vector<std::shared_ptr<VantraCore::VTLocationModel>>>;
    std::shared_ptr<VantraCore::VTLocationModel> fetchLocationDetails(const std::string&) override {
        return nullptr;
    }
    LocationList fetchLocationList(const std::optional<VantraCore::VTLocationListPayload>& payload) override {
        return script.call(payload.value_or(VantraCore::VTLocationListPayload{}));
    }
    Script<VantraCore::VTLocationListPayload, LocationList> script;
};

class FakeSpecialityService final : public VantraCore::VTSpecialityServiceProtocol {
public:
    std::vector<VantraCore::VTSpecialityModel>
    fetchSpecialityList(const std::optional<std::string>& text) override {
        return script.call(text.value_or(""));
    }
    Script<std::string, std::vector<VantraCore::VTSpecialityModel>> script;
};

// The two flags are independent, so one list can fail while the other loads. They are read on
// every fetch, so clearing a flag lets a retry succeed. There is no lock: change flags and lists
// while no fetch can be running.
class FakeFilterService final : public VantraCore::VTFindCareFilterServiceProtocol {
public:
    std::vector<VantraCore::VTLanguageModel> fetchLanguageList() override {
        if (failLanguages)
            throw std::runtime_error("Languages unreadable");
        return languages;
    }
    std::vector<VantraCore::VTLocationTypeModel> fetchLocationTypeList() override {
        if (failLocationTypes)
            throw std::runtime_error("LocationTypes unreadable");
        return locationTypes;
    }
    std::vector<VantraCore::VTLanguageModel> languages{{"en", "English"}, {"es", "Spanish"}};
    std::vector<VantraCore::VTLocationTypeModel> locationTypes{{"PC", "Primary care clinic"},
                                                               {"ER", "Emergency room"}};
    bool failLanguages = false, failLocationTypes = false;
};

// Records what the view model asks of its screen, from any thread.
class RecordingFindCareView final : public VantraCore::VTFindCareViewBehaviour {
public:
    struct Record {
        int started = 0, ended = 0, reloads = 0;
        std::vector<std::string> errors, navigations;
    };
    // An exception_ptr can be read only by rethrowing it. The pointer must not be null, and an
    // exception that does not derive from std::exception would escape from here.
    void showError(const std::exception_ptr& error) override {
        std::string text;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            text = failure.what();
        }
        update([&](Record& r) { r.errors.push_back(text); });
    }
    // Not recorded, so the reloads count covers full reloads alone.
    void reloadSection(std::int64_t) override {}
    void reload() override {
        update([](Record& r) { ++r.reloads; });
    }
    void navigateToSpeciality(const VantraCore::VTSpecialityModel& with) override {
        update([&](Record& r) { r.navigations.push_back("speciality:" + with.code); });
    }
    void navigateToLocation(const std::shared_ptr<VantraCore::VTLocationModel>& with) override {
        // The model must not be null; one without an id is recorded with nothing after the colon.
        update([&](Record& r) { r.navigations.push_back("location:" + with->id.get().value_or("")); });
    }
    void navigateToProvider(const std::shared_ptr<VantraCore::VTPractitionerModel>& with) override {
        update([&](Record& r) { r.navigations.push_back("provider:" + with->id.get().value_or("")); });
    }
    void serviceStarted() override {
        update([](Record& r) { ++r.started; });
    }
    void serviceEnded() override {
        update([](Record& r) { ++r.ended; });
    }
    // Copies the whole record under the lock, so its counts and lists belong to the same moment.
    Record record() const {
        std::lock_guard lock(mutex_);
        return record_;
    }

private:
    // The change runs with the mutex held, so it must not call record() or update(), which would
    // lock it a second time.
    void update(const std::function<void(Record&)>& change) {
        std::lock_guard lock(mutex_);
        change(record_);
    }
    mutable std::mutex mutex_;
    Record record_;
};

// A coordinator made by a recording row: it keeps what it was started with and where.
class RecordingRoute final : public VantraCore::VTNavigationCoordinator {
public:
    struct Start {
        std::string row;
        std::shared_ptr<UIKit::UINavigationController> navigationController;
        std::any data;
    };
    RecordingRoute(std::string row, std::shared_ptr<UIKit::UINavigationController> navigationController,
                   std::vector<Start>& starts)
        : row_(std::move(row)), navigationController_(std::move(navigationController)), starts_(starts) {}
    // Starting a route only records it and pushes no screen, so the screen that asked stays on top
    // and a test can go on using it.
    void start(const std::any& data) override { starts_.push_back({row_, navigationController_, data}); }
    void start() override { starts_.push_back({row_, navigationController_, {}}); }

private:
    std::string row_;
    std::shared_ptr<UIKit::UINavigationController> navigationController_;
    // Refers to the list inside RecordingRoutes, which must still exist when start is called.
    std::vector<Start>& starts_;
};

// The creators' table with the feature routes the find-care screens use filled by recording
// rows (and, when asked, a transition row), installed while it lives.
class RecordingRoutes {
public:
    explicit RecordingRoutes(std::shared_ptr<UIKit::UINavigationControllerDelegate> transition = nullptr)
        : scoped_(table(std::move(transition))) {}
    std::vector<RecordingRoute::Start> starts;

private:
    TestSupport::LeakCheck leaks_; // each route's coordinator is freed with the screens
    VantraCore::VTCoordinatorCreators
    table(std::shared_ptr<UIKit::UINavigationControllerDelegate> transition) {
        VantraCore::VTCoordinatorCreators creators;
        // The inner function outlives this one, so it copies the row name. It also keeps this, so
        // the RecordingRoutes object must stay where it was built.
        auto route = [this](std::string row) {
            return [this, row](const std::shared_ptr<UIKit::UINavigationController>& navigationController) {
                auto route = std::make_shared<RecordingRoute>(row, navigationController, starts);
                leaks_.watch(route);
                return route;
            };
        };
        creators.practitionerDetail = route("practitionerDetail");
        creators.locationDetail = route("locationDetail");
        creators.locationSearch = route("locationSearch");
        creators.specialityDetail = route("specialityDetail");
        creators.findCare = route("findCare");
        // Without a transition the creator keeps its default. With one, each call hands back the
        // same object, so a test can compare it with the navigation's delegate.
        if (transition)
            creators.findCareTransition = [transition] { return transition; };
        return creators;
    }
    // Declared last, so it is built after the list and the leak check that its creators use, and
    // is destroyed before them.
    ShellTestSupport::ScopedCreators scoped_;
};

} // namespace FindCareTestSupport
