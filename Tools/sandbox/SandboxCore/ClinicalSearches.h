#pragma once
// Searches that more than one FHIR peer answers (the EHR and the R4 server read the same
// patients and care teams), and the lenient reading of the appointment bodies the app sends.

#include "FHIR/R4/Appointment.h"
#include "SandboxCore/FHIRSupport.h"
#include "SandboxCore/PeerContext.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace Sandbox {

// The care teams with `memberOrSubjectId` as subject or participant, including the resources they
// refer to: every one when `everything` ("_include=*"), else the practitioners alone.
FHIRSupport::Search careTeamSearch(const PeerContext& context, const std::string& memberOrSubjectId,
                                   bool everything);

// The app sends a few members in shapes R4 does not allow: "coding" as one object rather than a
// list, "cancelationReason" as a list of one codeable, and JSON nulls. This puts them in R4 shape
// (a list of one coding, the first codeable, nothing for null) and decodes an Appointment.
// Throws FHIR::Error for anything else that is not an Appointment.
std::shared_ptr<FHIR::R4::Appointment> decodeAppointmentLeniently(const std::string& body);

// The canonical appointment status code for `text` (matched without case), or nothing.
std::optional<std::string> appointmentStatus(const std::string& text);

} // namespace Sandbox
