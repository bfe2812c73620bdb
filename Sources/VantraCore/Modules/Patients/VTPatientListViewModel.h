#pragma once
// The patient list's data: fetches the FHIR source's patients off the main
// thread while the network is up (and again whenever it comes back), and makes
// a picked patient the signed-in one by storing its id in the keychain. The
// list is read and replaced on the main queue only; when fetches overlap, only
// the newest one's answer is shown.

#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace VantraCore {

class PatientListViewBehaviour;
class PatientServiceProtocol;
class VTKeychainWrapper;

class VTPatientListViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make, so the base registers for reachability.
    VTPatientListViewModel(std::shared_ptr<PatientServiceProtocol> patientService,
                           std::shared_ptr<VTKeychainWrapper> keychainManager);

    std::shared_ptr<PatientListViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<PatientListViewBehaviour>& view);

    // Main thread. Without network only the screen's noNetworkAvailable(); no
    // request.
    void fetchPatients();
    // Main thread: the rows, in the service's order.
    const std::vector<VTPatientModel>& patientList() const { return patientList_; }
    // Nothing outside the list.
    std::optional<VTPatientModel> getPatient(std::int64_t index) const;
    // Main thread: stores the patient's id and hands over; nothing outside the
    // list, and no hand-over when the keychain refuses the id.
    void patientSelection(std::int64_t index);

private:
    const std::shared_ptr<PatientServiceProtocol> patientService_;
    const std::shared_ptr<VTKeychainWrapper> keychainManager_;
    std::weak_ptr<PatientListViewBehaviour> view_;
    std::vector<VTPatientModel> patientList_;
    // Counts fetches (main thread), so an answer that a newer fetch overtook is
    // dropped.
    std::uint64_t fetchGeneration_ = 0;
};

} // namespace VantraCore
