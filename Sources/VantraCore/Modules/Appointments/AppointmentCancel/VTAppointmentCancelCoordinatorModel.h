#pragma once
// The way into the cancellation: the appointment's id and its FHIR resource as the details
// loaded it (empty when they found none).

#include <nlohmann/json.hpp>

#include <string>

namespace VantraCore {

struct VTAppointmentCancelCoordinatorModel {
    std::string appointmentID;
    nlohmann::json resource = nlohmann::json::object();
};

} // namespace VantraCore
