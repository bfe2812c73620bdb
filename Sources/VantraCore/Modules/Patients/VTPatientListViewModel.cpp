#include "VantraCore/Modules/Patients/VTPatientListViewModel.h"

#include "Foundation/Print.h"
#include "Foundation/Task.h"
#include "OSLog/Logger.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/Patients/PatientListViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/Patient/PatientServiceProtocol.h"

#include <exception>

namespace VantraCore {

namespace {
const OSLog::Logger& logger() {
    static const OSLog::Logger log("com.vantra.VantraCore", "PatientList");
    return log;
}
} // namespace

VTPatientListViewModel::VTPatientListViewModel(std::shared_ptr<PatientServiceProtocol> patientService,
                                               std::shared_ptr<VTKeychainWrapper> keychainManager)
    : patientService_(std::move(patientService)), keychainManager_(std::move(keychainManager)) {}

void VTPatientListViewModel::setView(const std::shared_ptr<PatientListViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

void VTPatientListViewModel::fetchPatients() {
    if (!VantraCoreServices::shared().isNetworkAvailable()) {
        if (auto delegate = reachabilityDelegate())
            delegate->noNetworkAvailable();
        return;
    }
    const auto generation = ++fetchGeneration_;
    // Told here rather than from the task, so the screen hears every start before any fetch's
    // end: a fetch whose task started late cannot bring the spinner back after a newer one ended.
    if (auto view = this->view())
        view->serviceStarted();
    auto self = std::static_pointer_cast<VTPatientListViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, generation] {
        std::optional<std::vector<VTPatientModel>> answer;
        try {
            answer = self->patientService_->fetchPatientList().value_or(std::vector<VTPatientModel>{});
        } catch (const std::exception& error) {
            Foundation::debugPrint({error.what()});
        }
        // The list changes and the table reloads in one main-queue step; an
        // overtaken fetch changes nothing (the newer one ends the loading state).
        self->applyInSession([self, generation, answer = std::move(answer)]() mutable {
            if (generation != self->fetchGeneration_)
                return;
            if (answer)
                self->patientList_ = std::move(*answer);
            if (auto view = self->view())
                view->serviceEnded();
        });
    });
}

std::optional<VTPatientModel> VTPatientListViewModel::getPatient(std::int64_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= patientList_.size())
        return std::nullopt;
    return patientList_[static_cast<std::size_t>(index)];
}

void VTPatientListViewModel::patientSelection(std::int64_t index) {
    const auto patient = getPatient(index);
    if (!patient)
        return;
    if (!keychainManager_->setPatientID(patient->id)) {
        logger().error("The picked patient could not be kept.");
        return;
    }
    if (auto view = view_.lock())
        view->navigateToDashboard();
}

} // namespace VantraCore
