#pragma once
// Patients from the FHIR server, one exchange per call (the EHR serves no patient list: its
// request is the empty one, which fails when sent).

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/Services/Patient/PatientServiceProtocol.h"

namespace VantraCore {

class VTPatientService final : public BaseService, public PatientServiceProtocol {
public:
    using BaseService::BaseService;

    std::optional<std::vector<VTPatientModel>> fetchPatientList() override;
    std::optional<VTPatientModel> fetchPatientDetails(const std::string& patientID) override;
};

} // namespace VantraCore
