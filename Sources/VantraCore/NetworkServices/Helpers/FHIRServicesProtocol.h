/*
 * Sets the contract between an operation and the FHIR server that answers it. A builder turns ids
 * or search criteria into a URL request without sending it; once the answer's bytes are back,
 * transform converts them, with the endpoint telling which operation they belong to. Builders are
 * const and this base holds no state, so nothing here ties one call to another.
 */
#pragma once
// The request builders of a FHIR server adapter, one per operation, and its transform of the
// answers into app models. An adapter that does not serve an operation gives the empty request
// for it; the OAuth builders and the patient list do so by default.

#include "Foundation/Data.h"
#include "Foundation/URLRequest.h"
#include "VantraCore/NetworkServices/Helpers/VTPractitionerListPayload.h"

#include <nlohmann/json_fwd.hpp>

#include <any>
#include <optional>
#include <string>

namespace VantraCore {

// A declaration is enough, as Endpoints is only taken by reference here; an adapter that looks
// inside it needs the full type.
class Endpoints;

class FHIRServicesProtocol {
public:
    // Lets an adapter be destroyed through a pointer to this base.
    virtual ~FHIRServicesProtocol() = default;

    virtual Foundation::URLRequest patientListRequest() const;
    virtual Foundation::URLRequest patientDetailsRequest(const std::string& patientID) const = 0;
    virtual Foundation::URLRequest careTeamListRequest(const std::string& patientID) const = 0;
    virtual Foundation::URLRequest binaryDataRequest(const std::string& binaryID) const = 0;
    virtual Foundation::URLRequest symptomListRequest(const std::string& matchWith) const = 0;
    // Both arguments are plain strings, so swapping the signed token and the client id would still
    // compile.
    virtual Foundation::URLRequest accessTokenRequest(const std::string& signedJWTToken,
                                                      const std::string& dynamicClientID) const;
    virtual Foundation::URLRequest dynamicClientRequest(const std::string& clientID,
                                                        const std::string& encodedPubKey,
                                                        const std::string& tokenType,
                                                        const std::string& token) const;
    virtual Foundation::URLRequest exchangeAccessTokenRequest(const std::string& authCode,
                                                              const std::string& codeVerifier) const;
    virtual Foundation::URLRequest practitionerRequest(const std::string& practitionerID) const = 0;
    virtual Foundation::URLRequest
    practitionerListRequest(const VTPractitionerListPayload& payload) const = 0;
    virtual Foundation::URLRequest
    practitionerRoleDataRequest(const std::string& practitionerID,
                                const std::optional<std::string>& availability) const = 0;
    // Unlike practitionerListRequest, this one can be called without a payload, so an override
    // must handle nullopt.
    virtual Foundation::URLRequest
    practitionerListWith(const std::optional<VTPractitionerListPayload>& payload) const = 0;
    virtual Foundation::URLRequest serviceRequestListRequest(const std::string& patientID) const = 0;
    virtual Foundation::URLRequest
    cancelAppointmentRequest(const std::string& appointmentID,
                             const nlohmann::json& cancelAppointmentPayload) const = 0;
    // The std::any hides the model's type from the compiler: the caller's cast must name exactly
    // the type stored for that endpoint, or std::any_cast fails at run time.
    virtual std::any transform(const Foundation::Data& response, const Endpoints& endpoint) const = 0;
};

} // namespace VantraCore
