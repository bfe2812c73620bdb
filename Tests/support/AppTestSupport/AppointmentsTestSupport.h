/*
 * Lets a test script what the service calls answer and read back what they were asked. In the
 * appointment fake a call goes by a string such as "upcoming": that string holds it at the Gate,
 * and in the failures set makes it throw. A held call blocks its own thread until the test
 * releases it from another, so a hold must be set before the call gets there. The other fakes have
 * no gate and answer at once from a preset value, or throw while their fails flag is set.
 * ScopedNetworkHub supplies the hub and the network path under it.
 */
#pragma once
// Fixtures for the appointment screens' tests: scriptable services behind the service
// protocols (recording what they were asked, failing or holding on request), model builders,
// and a hub whose network the test switches.

#include "LoginTestSupport.h"
#include "NetworkSwitch.h"
#include "ShellTestSupport.h"

#include "Network/NWPathOverride.h"
#include "VantraCore/Main/NetworkStatus.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Location/VTAddressModel.h"
#include "VantraCore/Models/Location/VTHoursOfOperationModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Location/VTPositionModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/ServiceRequest/VTServiceRequestServiceProtocol.h"

#include "FHIR/R4/Appointment.h"
#include "Foundation/Decimal.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>

namespace AppointmentsTest {

using namespace VantraCore;

// A call may be held until released, so a test can order answers.
class Gate {
public:
    // Names are kept in a set, so holding the same call twice still takes one release. The hold
    // stays until then and stops every call of that name that reaches pass().
    void hold(const std::string& call) {
        std::lock_guard lock(mutex_);
        held_.insert(call);
    }
    void release(const std::string& call) {
        {
            std::lock_guard lock(mutex_);
            held_.erase(call);
        }
        // Waiters for different names share this one condition variable, so all are woken and each
        // checks its own name again. Waking just one could pick a call that is still held and
        // leave the released one asleep.
        released_.notify_all();
    }
    // Returns at once when the name is not held. The wait gives up the mutex while blocked, which
    // lets hold() and release() run meanwhile.
    void pass(const std::string& call) {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [&] { return !held_.count(call); });
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::set<std::string> held_;
};

inline std::shared_ptr<VTAppointmentModel> appointment(const std::string& id, Foundation::Date start,
                                                       const std::string& serviceType = "annual physical") {
    auto model = VTAppointmentModel::make();
    model->appointmentId = id;
    model->serviceType = serviceType;
    model->startDate = start;
    // 1800 seconds, so a 10:00 start ends at 10:30.
    model->endDate = start.addingTimeInterval(1800);
    // A small FHIR Appointment with the status and participant that R4 requires; the participant
    // part becomes [{"status": "accepted"}]. The times are not in this JSON, only in the model's
    // fields above.
    model->resource = nlohmann::json{{"resourceType", "Appointment"},
                                     {"id", id},
                                     {"status", "booked"},
                                     {"participant", nlohmann::json::array({{{"status", "accepted"}}})}};
    return model;
}

// The gate knows the names "upcoming", "past", "details" and "cancel". The failures set takes
// these and "reasons", which has no gate, so holding "reasons" changes nothing.
class FakeAppointmentService : public VTAppointmentServiceProtocol {
public:
    AppointmentList fetchAppointmentList(const VTAppointmentListPayload& payload) override {
        // The date comparison tells the two lists apart: "ge" asks for upcoming appointments, and
        // any other key counts as past.
        const std::string kind = payload.dateKey == "ge" ? "upcoming" : "past";
        {
            std::lock_guard lock(mutex);
            // Recorded before the gate, so a test can wait for payloadCount() to rise and know the
            // call has been made while its answer is still held.
            payloads.push_back(payload);
        }
        // Passed without the mutex; holding it here would block payloadCount() and the other calls
        // until the release. Failures and lists are read afterwards, so a test may change the
        // outcome while the call waits.
        gate.pass(kind);
        std::lock_guard lock(mutex);
        if (failures.count(kind))
            throw std::runtime_error(kind + " failed");
        return kind == "upcoming" ? upcoming : past;
    }
    std::shared_ptr<VTAppointmentModel> fetchAppointmentDetails(const std::string& id) override {
        gate.pass("details");
        std::lock_guard lock(mutex);
        // Counted after the gate but before the failure check: a held read does not show yet,
        // while a failed one does.
        ++detailReads;
        if (failures.count("details"))
            throw std::runtime_error("details failed");
        // An id missing from the map answers null instead of throwing, and the count() check keeps
        // the lookup from inserting an empty entry.
        return details.count(id) ? details[id] : nullptr;
    }
    std::vector<VTAppointmentTypeModel> fetchAppointmentTypeList() override { return {}; }
    std::vector<VTReasonForVisitModel>
    fetchReasonForVisitList(const std::optional<std::vector<std::string>>&) override {
        return {};
    }
    AppointmentList fetchAppointmentSlots(const VTFindSlotPayloadModel&) override { return std::nullopt; }
    std::shared_ptr<FHIR::R4::Appointment> createAppointment(const VTBookAppointmentTransaction&) override {
        return nullptr;
    }
    std::vector<VTReasonForCancelModel> fetchReasonForCancelList() override {
        if (failures.count("reasons"))
            throw std::runtime_error("reasons failed");
        return reasons;
    }
    std::shared_ptr<FHIR::R4::Appointment> cancelAppointment(const std::string& id,
                                                             const nlohmann::json& body) override {
        {
            std::lock_guard lock(mutex);
            // Stored before the gate and the failure check, so cancelCount() includes
            // cancellations that are held or that fail.
            cancellations.emplace_back(id, body);
        }
        gate.pass("cancel");
        if (failures.count("cancel"))
            throw std::runtime_error("cancel failed");
        return std::make_shared<FHIR::R4::Appointment>();
    }

    // Takes the mutex itself, and that mutex is not recursive, so don't call this while holding
    // it.
    std::size_t payloadCount() {
        std::lock_guard lock(mutex);
        return payloads.size();
    }
    std::size_t cancelCount() {
        std::lock_guard lock(mutex);
        return cancellations.size();
    }

    std::mutex mutex;
    Gate gate;
    std::set<std::string> failures;
    // Both start as nullopt, which is a different answer from an empty list; set an empty list to
    // script "no appointments".
    AppointmentList upcoming, past;
    std::map<std::string, std::shared_ptr<VTAppointmentModel>> details;
    std::vector<VTReasonForCancelModel> reasons;
    std::vector<VTAppointmentListPayload> payloads;
    std::vector<std::pair<std::string, nlohmann::json>> cancellations;
    int detailReads = 0;
};

class FakeServiceRequestService : public VTServiceRequestServiceProtocol {
public:
    std::optional<std::vector<std::shared_ptr<VTServiceRequestModel>>>
    fetchServiceRequestList(const std::string& patientID) override {
        std::lock_guard lock(mutex);
        // The patient is recorded even when the call then throws.
        patientIDs.push_back(patientID);
        if (fails)
            throw std::runtime_error("service requests failed");
        return requests;
    }
    std::mutex mutex;
    bool fails = false;
    std::optional<std::vector<std::shared_ptr<VTServiceRequestModel>>> requests;
    std::vector<std::string> patientIDs;
};

class FakePractitionerService : public VTPractitionerServiceProtocol {
public:
    std::shared_ptr<VTPractitionerModel> fetchPractitionerData(const std::string&) override {
        return nullptr;
    }
    PractitionerList fetchPractitionerListWithRole(const VTPractitionerListPayload&) override {
        return std::nullopt;
    }
    std::shared_ptr<VTPractitionerModel>
    fetchPractitionerWithRole(const std::string& id, const std::optional<std::string>&) override {
        ++reads;
        if (fails)
            throw std::runtime_error("practitioner failed");
        // Only the preset practitioner's id, "pr-1" by default, finds a model; other ids give
        // null. The pointer is dereferenced here, so a test may replace the model but must not
        // clear it.
        return id == practitioner->id.get() ? practitioner : nullptr;
    }
    RoleList fetchPractitionerRole(const std::string&, const std::optional<std::string>&) override {
        return std::nullopt;
    }
    PractitionerList fetchSpecializedPractitioners(const std::optional<VTPractitionerListPayload>&) override {
        return std::nullopt;
    }
    // Atomic because this fake has no mutex, and the test may read the count or flip the flag
    // while a call runs on another thread.
    std::atomic<int> reads{0};
    std::atomic<bool> fails{false};
    std::shared_ptr<VTPractitionerModel> practitioner = [] {
        auto model = VTPractitionerModel::make();
        model->id = "pr-1";
        model->name = "jane doe";
        model->qualificationCode = "MD";
        return model;
    }();
};

class FakeLocationService : public VTLocationServiceProtocol {
public:
    std::shared_ptr<VTLocationModel> fetchLocationDetails(const std::string& id) override {
        // Failed reads count too, which lets a test see that a retry happened.
        ++reads;
        if (fails)
            throw std::runtime_error("location failed");
        return id == location->id.get() ? location : nullptr;
    }
    std::optional<std::vector<std::shared_ptr<VTLocationModel>>>
    fetchLocationList(const std::optional<VTLocationListPayload>&) override {
        return std::nullopt;
    }
    std::atomic<int> reads{0};
    std::atomic<bool> fails{false};
    std::shared_ptr<VTLocationModel> location = [] {
        auto model = VTLocationModel::make();
        model->id = "loc-1";
        model->name = "Main Street Clinic";
        model->telecom = "5550104477";
        return model;
    }();
};

// A fresh hub whose network the test switches, with a signed-in patient.
struct ScopedNetworkHub {
    ScopedNetworkHub() {
        // Installed before monitoring starts, so the hub's monitor begins with the test's path,
        // which is unsatisfied until setNetwork(true).
        Network::NWPathOverride::install(path);
        hub.hub->monitorNetworkChange();
        VTKeychainWrapper::current()->setPatientID(std::string("pat-1001"));
    }
    // The destructor body runs before members are destroyed, so the override is removed while the
    // hub and path still exist.
    ~ScopedNetworkHub() { Network::NWPathOverride::install(nullptr); }

    void setNetwork(bool available) {
        using Status = Network::NWPath::Status;
        // A switch that reports false marks the test as failed but lets it go on, as EXPECT does
        // not return.
        EXPECT_TRUE(NetworkSwitch::switchNetwork(*hub.hub, *path,
                                                 available ? Status::satisfied : Status::unsatisfied));
    }

    // Declared before the hub, so it is built first and destroyed last.
    std::shared_ptr<Network::NWPathOverride> path = std::make_shared<Network::NWPathOverride>(
        Network::NWPathOverride::pathWithStatus(Network::NWPath::Status::unsatisfied));
    ShellTestSupport::ScopedHub hub;
};

} // namespace AppointmentsTest
