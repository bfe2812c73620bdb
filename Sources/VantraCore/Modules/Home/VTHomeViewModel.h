#pragma once
// The home dashboard's data: in one task off the main thread it reads the signed-in patient, the
// patient's care team and (from the HAPI source) the care locations, all at once, and arranges
// them as a clinics and a doctors carousel. The patient goes to the hub for the other screens,
// and the first patient read gives the hub's preferred place (the patient's home city).
//
// Each load's results are applied on the main queue in one step, so the table and the other
// screens never see them half-written; when loads overlap only the newest one applies. A part
// that fails keeps what the last load gave for it, and the screen shows one error alert. Nothing
// of a load applies after the session it started in has ended, so what is kept on failure is
// always the signed-in patient's own.

#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/Home/HomeSection.h"

#include "Foundation/IndexPath.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class BinaryServiceProtocol;
class PatientServiceProtocol;
class VTAppointmentServiceProtocol;
class VTCareTeamServiceProtocol;
class VTHomeViewBehaviour;
class VTKeychainWrapper;
class VTLocationModel;
class VTLocationServiceProtocol;
class VTPractitionerModel;
class VTPractitionerServiceProtocol;
class VTWSTokenServiceProtocol;

class VTHomeViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make, so the base registers for reachability. The patient id is read
    // from the keychain here, once. Only the patient, care-team and location services are called.
    VTHomeViewModel(std::shared_ptr<PatientServiceProtocol> patientService,
                    std::shared_ptr<VTWSTokenServiceProtocol> vtwsTokenService,
                    std::shared_ptr<VTKeychainWrapper> keychainManager,
                    std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
                    std::shared_ptr<VTPractitionerServiceProtocol> practitionerService,
                    std::shared_ptr<BinaryServiceProtocol> binaryService,
                    std::shared_ptr<VTLocationServiceProtocol> locationService,
                    std::shared_ptr<VTCareTeamServiceProtocol> careTeamService);

    std::shared_ptr<VTHomeViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTHomeViewBehaviour>& view);

    // Main thread: the table's content, clinics before doctors, one row per section.
    const std::vector<HomeSection>& sections() const { return sections_; }
    // Main thread: the greeting's name, "" without a patient.
    std::string patientHumanName() const;

    // Main thread. Offline: only the reachability delegate's noNetworkAvailable(). Otherwise
    // starts a load and returns at once.
    void fetchAppointments();
    // Main thread: the screen opens the tapped card's practitioner or location; nothing for an
    // item outside the list.
    void didSelectDoctor(const Foundation::IndexPath& indexPath);
    void didSelectClinic(const Foundation::IndexPath& indexPath);

private:
    struct LoadResult;
    void apply(LoadResult result);
    void buildSections();
    void updateUserPreferredLocation(const VTPatientModel& patient);

    const std::shared_ptr<PatientServiceProtocol> patientService_;
    const std::shared_ptr<VTWSTokenServiceProtocol> vtwsTokenService_;
    const std::shared_ptr<VTKeychainWrapper> keychainManager_;
    const std::shared_ptr<VTAppointmentServiceProtocol> appointmentService_;
    const std::shared_ptr<VTPractitionerServiceProtocol> practitionerService_;
    const std::shared_ptr<BinaryServiceProtocol> binaryService_;
    const std::shared_ptr<VTLocationServiceProtocol> locationService_;
    const std::shared_ptr<VTCareTeamServiceProtocol> careTeamService_;

    // Everything below is read and written on the main thread only.
    std::vector<HomeSection> sections_;
    std::optional<VTPatientModel> patient_;
    std::vector<std::shared_ptr<VTPractitionerModel>> careTeams_;
    std::vector<std::shared_ptr<VTLocationModel>> locations_;
    const std::string patientID_;
    std::weak_ptr<VTHomeViewBehaviour> view_;
    // Counts loads, so an answer that a newer load overtook is dropped.
    std::uint64_t fetchGeneration_ = 0;
    // Set by the first load that reads a patient: later loads leave the preferred place alone,
    // so a place the user chose meanwhile is kept.
    bool patientReadOnce_ = false;
};

} // namespace VantraCore
