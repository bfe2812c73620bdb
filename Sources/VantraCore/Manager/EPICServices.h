#pragma once
// Builds the requests of the EHR: the three OAuth requests of its sign-in (code exchange,
// dynamic client registration, JWT-bearer grant) and the R4 reads of the patient, the
// patient's care teams, a binary and the symptom list; turns its R4 answers into app models.
// Every request goes below the EHR base URL of the current environment.

#include "VantraCore/Models/Converter/VTModelConverter.h"
#include "VantraCore/NetworkServices/Helpers/FHIRServicesProtocol.h"
#include "VantraCore/NetworkServices/Helpers/VTContentType.h"

namespace VantraCore {

class EPICServices final : public FHIRServicesProtocol, public VTModelConverter {
public:
    // The EHR base URL, the FHIR path and the FHIR query of the case.
    std::string urlString(const Endpoints& endpoint) const;

    Foundation::URLRequest patientDetailsRequest(const std::string& patientID) const override;
    Foundation::URLRequest careTeamListRequest(const std::string& patientID) const override;
    Foundation::URLRequest binaryDataRequest(const std::string& binaryID) const override;
    Foundation::URLRequest symptomListRequest(const std::string& matchWith) const override;
    // The JWT-bearer grant: assertion, client_id and grant_type as a form.
    Foundation::URLRequest accessTokenRequest(const std::string& signedJWTToken,
                                              const std::string& dynamicClientID) const override;
    // The dynamic registration with the public key's modulus, authorised by the code-exchange token.
    Foundation::URLRequest dynamicClientRequest(const std::string& clientID, const std::string& encodedPubKey,
                                                const std::string& tokenType,
                                                const std::string& token) const override;
    // The authorisation code for a token: client_id, code, grant_type and redirect_uri as a form.
    Foundation::URLRequest exchangeAccessTokenRequest(const std::string& authCode,
                                                      const std::string& codeVerifier) const override;
    Foundation::URLRequest practitionerRequest(const std::string& practitionerID) const override;
    Foundation::URLRequest practitionerListRequest(const VTPractitionerListPayload& payload) const override;
    Foundation::URLRequest
    practitionerRoleDataRequest(const std::string& practitionerID,
                                const std::optional<std::string>& availability) const override;
    Foundation::URLRequest
    practitionerListWith(const std::optional<VTPractitionerListPayload>& payload) const override;
    Foundation::URLRequest serviceRequestListRequest(const std::string& patientID) const override;
    Foundation::URLRequest
    cancelAppointmentRequest(const std::string& appointmentID,
                             const nlohmann::json& cancelAppointmentPayload) const override;
    std::any transform(const Foundation::Data& response, const Endpoints& endpoint) const override;

private:
    Foundation::URLRequest readRequest(const Endpoints& endpoint, VTContentType accept) const;
    Foundation::URLRequest tokenRequest(const Endpoints& endpoint, const nlohmann::json& form) const;
};

} // namespace VantraCore
