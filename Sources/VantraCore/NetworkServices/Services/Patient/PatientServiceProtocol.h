#pragma once
// What the patient list and the home dashboard ask for: every patient, or one patient's
// details. Blocks its worker thread.

#include "VantraCore/Models/Patient/VTPatientModel.h"

#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class PatientServiceProtocol {
public:
    virtual ~PatientServiceProtocol() = default;

    // Nothing when the conversion is of another type; every failure is thrown unchanged.
    virtual std::optional<std::vector<VTPatientModel>> fetchPatientList() = 0;
    virtual std::optional<VTPatientModel> fetchPatientDetails(const std::string& patientID) = 0;
};

} // namespace VantraCore
