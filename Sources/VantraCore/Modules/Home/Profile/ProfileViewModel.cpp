/*
 * Turns the hub's current patient into the list that the profile table reads, and passes a log-out
 * on to the app coordinator.
 */
#include "VantraCore/Modules/Home/Profile/ProfileViewModel.h"

#include "VantraCore/Main/Coordinators/VTAppCoordinator.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/Modules/Home/Profile/ProfileConstants.h"

namespace VantraCore {

void ProfileViewModel::createProfileDataSource() {
    // Without this a second call would append to the old rows and leave sixteen instead of eight.
    dataSource_.clear();
    // Loaded once, so that all eight rows come from the same patient.
    const auto patient = VantraCoreServices::shared().patient.load();
    // Takes a pointer to a string member, so one lambda serves every field. Without a patient the
    // titles still appear, with empty values.
    const auto row = [&](ProfileConstants title, std::string VTPatientModel::*field) {
        dataSource_.push_back({localized(title), patient ? (*patient).*field : std::string()});
    };
    row(ProfileConstants::name, &VTPatientModel::fullName);
    row(ProfileConstants::phone, &VTPatientModel::phoneNumber);
    row(ProfileConstants::email, &VTPatientModel::emailID);
    row(ProfileConstants::gender, &VTPatientModel::gender);
    row(ProfileConstants::dateOfBirth, &VTPatientModel::dateOfBirth);
    row(ProfileConstants::maritalStatus, &VTPatientModel::maritalStatus);
    row(ProfileConstants::communicationLanguage, &VTPatientModel::communicationLanguage);
    row(ProfileConstants::address, &VTPatientModel::address);
}

void ProfileViewModel::didTapLogout() {
    if (auto appCoordinator = VantraCoreServices::shared().appCoordinator())
        appCoordinator->sigOut();
}

} // namespace VantraCore
