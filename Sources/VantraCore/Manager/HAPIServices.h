#pragma once
// Builds the requests of the HAPI FHIR server (patients, practitioners and their roles, care
// teams, service requests, the cancelling appointment update) and turns its R4 answers into
// app models. Every request is made from its arguments and the current environment.

#include "VantraCore/Models/Converter/VTModelConverter.h"
#include "VantraCore/NetworkServices/Helpers/FHIRServicesProtocol.h"

namespace VantraCore {

class HAPIServices final : public FHIRServicesProtocol, public VTModelConverter {
public:
    // The HAPI base URL, the FHIR path and the FHIR query of the case.
    std::string urlString(const Endpoints& endpoint) const;

    Foundation::URLRequest patientListRequest() const override;
    Foundation::URLRequest patientDetailsRequest(const std::string& patientID) const override;
    Foundation::URLRequest careTeamListRequest(const std::string& patientID) const override;
    Foundation::URLRequest binaryDataRequest(const std::string& binaryID) const override;
    Foundation::URLRequest symptomListRequest(const std::string& matchWith) const override;
    Foundation::URLRequest practitionerRequest(const std::string& practitionerID) const override;
    Foundation::URLRequest practitionerListRequest(const VTPractitionerListPayload& payload) const override;
    Foundation::URLRequest
    practitionerRoleDataRequest(const std::string& practitionerID,
                                const std::optional<std::string>& availability) const override;
    Foundation::URLRequest
    practitionerListWith(const std::optional<VTPractitionerListPayload>& payload) const override;
    Foundation::URLRequest serviceRequestListRequest(const std::string& patientID) const override;
    // A PUT replacing the appointment with the payload, sent unchanged as JSON.
    Foundation::URLRequest
    cancelAppointmentRequest(const std::string& appointmentID,
                             const nlohmann::json& cancelAppointmentPayload) const override;
    std::any transform(const Foundation::Data& response, const Endpoints& endpoint) const override;

private:
    // A GET sending the form type and accepting FHIR JSON.
    Foundation::URLRequest searchRequest(const Endpoints& endpoint) const;
};

} // namespace VantraCore
