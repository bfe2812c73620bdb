/*
 * Pairs each patient query with its endpoint and lets fetchConverted send it and build the models,
 * passing an empty optional straight to the caller.
 */
#include "VantraCore/NetworkServices/Services/Patient/VTPatientService.h"

#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

namespace VantraCore {

std::optional<std::vector<VTPatientModel>> VTPatientService::fetchPatientList() {
    return fetchConverted<std::vector<VTPatientModel>>(Endpoints::patientList());
}

std::optional<VTPatientModel> VTPatientService::fetchPatientDetails(const std::string& patientID) {
    return fetchConverted<VTPatientModel>(Endpoints::patientDetails(patientID));
}

} // namespace VantraCore
