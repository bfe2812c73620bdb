#pragma once
// Fixtures for the home dashboard's tests: patient, care-team and location services that answer
// from a script (a value, or a failure) and can hold a call until released, model builders, and
// a hub of its own whose network the test switches.

#include "LoginTestSupport.h"
#include "NetworkSwitch.h"
#include "ShellTestSupport.h"

#include "Network/NWPathOverride.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Patient/PatientServiceProtocol.h"

#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace HomeTestSupport {

// The answers of one service call in order (the last one repeats); nullopt answers by throwing.
// Records each call's argument; a held call waits until released.
template <class T> class Script {
public:
    void answer(std::vector<std::optional<T>> answers) {
        std::lock_guard lock(mutex_);
        answers_ = std::move(answers);
    }
    T call(const std::string& argument) {
        std::unique_lock lock(mutex_);
        const std::size_t index = arguments_.size();
        arguments_.push_back(argument);
        released_.wait(lock, [&] { return !held_.count(index); });
        if (answers_.empty())
            throw std::runtime_error("no answer scripted");
        auto answer = answers_[std::min(index, answers_.size() - 1)];
        if (!answer)
            throw std::runtime_error("scripted failure");
        return *answer;
    }
    void hold(std::size_t call) {
        std::lock_guard lock(mutex_);
        held_.insert(call);
    }
    void release(std::size_t call) {
        {
            std::lock_guard lock(mutex_);
            held_.erase(call);
        }
        released_.notify_all();
    }
    std::vector<std::string> arguments() const {
        std::lock_guard lock(mutex_);
        return arguments_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::optional<T>> answers_;
    std::vector<std::string> arguments_;
    std::set<std::size_t> held_;
};

// A scripted answer of a call that returns T, and a scripted failure.
template <class T> std::optional<std::optional<T>> answer(T value) {
    return std::optional<std::optional<T>>(std::in_place, std::move(value));
}
inline constexpr std::nullopt_t failure = std::nullopt;

using Doctors = std::vector<std::shared_ptr<VantraCore::VTPractitionerModel>>;
using Clinics = std::vector<std::shared_ptr<VantraCore::VTLocationModel>>;

class FakeHomeServices final : public VantraCore::PatientServiceProtocol,
                               public VantraCore::VTCareTeamServiceProtocol,
                               public VantraCore::VTLocationServiceProtocol {
public:
    std::optional<std::vector<VantraCore::VTPatientModel>> fetchPatientList() override {
        return std::nullopt;
    }
    std::optional<VantraCore::VTPatientModel> fetchPatientDetails(const std::string& patientID) override {
        return patient.call(patientID);
    }
    std::optional<Doctors> fetchCareTeamList(const std::string& patientID) override {
        return careTeam.call(patientID);
    }
    std::shared_ptr<VantraCore::VTLocationModel> fetchLocationDetails(const std::string&) override {
        return nullptr;
    }
    std::optional<Clinics>
    fetchLocationList(const std::optional<VantraCore::VTLocationListPayload>&) override {
        return locations.call("");
    }

    Script<std::optional<VantraCore::VTPatientModel>> patient;
    Script<std::optional<Doctors>> careTeam;
    Script<std::optional<Clinics>> locations;
};

inline VantraCore::VTPatientModel patient(const std::string& fullName,
                                          std::optional<std::string> latitude = "42.36",
                                          std::optional<std::string> longitude = "-71.06") {
    return VantraCore::VTPatientModel("pat-1", fullName, "", fullName, "", "(617) 555-0101", "a@example.org",
                                      "female", "1990-04-12", "Married", "English", "1 Main St, Boston, MA",
                                      "Boston", "MA", std::move(latitude), std::move(longitude));
}

inline std::shared_ptr<VantraCore::VTPractitionerModel> doctor(const std::string& name) {
    auto model = VantraCore::VTPractitionerModel::make();
    model->id = name;
    model->name = name;
    model->qualification = std::string("Family Medicine");
    return model;
}

inline std::shared_ptr<VantraCore::VTLocationModel> clinic(const std::string& name) {
    auto model = VantraCore::VTLocationModel::make();
    model->id = name;
    model->name = name;
    return model;
}

// A hub of its own with the FHIR source given and a network the test switches, and a patient
// id in the keychain (`patientID` empty: none).
class HomeHub {
public:
    explicit HomeHub(VantraCore::FHIRServiceType source = VantraCore::FHIRServiceType::HAPI,
                     const std::string& patientID = "pat-1")
        : hub(source) {
        Network::NWPathOverride::install(path);
        hub.hub->monitorNetworkChange();
        if (!patientID.empty())
            VantraCore::VTKeychainWrapper::current()->setPatientID(patientID);
    }
    ~HomeHub() { Network::NWPathOverride::install(nullptr); }

    void setNetwork(Network::NWPath::Status status) {
        EXPECT_TRUE(NetworkSwitch::switchNetwork(*hub.hub, *path, status));
    }

    std::shared_ptr<Network::NWPathOverride> path = std::make_shared<Network::NWPathOverride>(
        Network::NWPathOverride::pathWithStatus(Network::NWPath::Status::unsatisfied));
    ShellTestSupport::ScopedHub hub;
};

} // namespace HomeTestSupport
