/*
 * Turns typed arguments into requests for the EHR and its answers into models. The reads go
 * through readRequest as GETs, and the two token grants through tokenRequest as form POSTs;
 * dynamic registration builds its own JSON POST because it needs an authorization header. These
 * paths share urlString, which fixes the source to EPIC. Operations without an EHR request here
 * return emptyRequest(), and transform picks the converter from the endpoint's case.
 */
#include "VantraCore/Manager/EPICServices.h"

#include "HTTPClient/JSONEncoding.h"
#include "HTTPClient/URLEncoding.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/NetworkServices/Helpers/EmptyRequest.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/VTRequestBuilder.h"

#include <nlohmann/json.hpp>

namespace VantraCore {

namespace {
constexpr FHIRServiceType source = FHIRServiceType::EPIC;
}

std::string EPICServices::urlString(const Endpoints& endpoint) const {
    // Nothing is inserted between the parts, so any slash or question mark must come from the
    // parts themselves. A case without a query adds an empty string.
    return baseURL(source) + endpoint.fhirPath(source) + endpoint.fhirQueryParams(source).value_or("");
}

// Shared by the four reads, which differ in endpoint and in the type they accept.
Foundation::URLRequest EPICServices::readRequest(const Endpoints& endpoint, VTContentType accept) const {
    return VTRequestBuilder::make(urlString(endpoint), "GET", VTContentType::urlEncoded, accept);
}

Foundation::URLRequest EPICServices::tokenRequest(const Endpoints& endpoint,
                                                  const nlohmann::json& form) const {
    auto request =
        VTRequestBuilder::make(urlString(endpoint), "POST", VTContentType::urlEncoded, VTContentType::json);
    // httpBody() places the fields in the body rather than in the URL's query, which keeps codes
    // and assertions out of the URL's query string.
    return HTTPClient::URLEncoding::httpBody().encode(std::move(request), form);
}

Foundation::URLRequest EPICServices::patientDetailsRequest(const std::string& patientID) const {
    // Runs before the ID becomes part of a URL. Its result is not used, so it can stop the request
    // only by not returning.
    VTRequestBuilder::requirePatientID(patientID);
    return readRequest(Endpoints::patientDetails(patientID), VTContentType::json);
}

Foundation::URLRequest EPICServices::careTeamListRequest(const std::string& patientID) const {
    VTRequestBuilder::requirePatientID(patientID);
    // Asks for the FHIR JSON type, unlike the other three reads, which accept plain JSON.
    return readRequest(Endpoints::careTeamList(patientID), VTContentType::fhirJson);
}

Foundation::URLRequest EPICServices::binaryDataRequest(const std::string& binaryID) const {
    return readRequest(Endpoints::binaryDetails(binaryID), VTContentType::json);
}

Foundation::URLRequest EPICServices::symptomListRequest(const std::string& matchWith) const {
    return readRequest(Endpoints::symptomList(matchWith), VTContentType::json);
}

// The signed JWT takes the place of an authorization code, so this grant needs no user
// interaction. The client_id sent must be the one the JWT was signed for.
Foundation::URLRequest EPICServices::accessTokenRequest(const std::string& signedJWTToken,
                                                        const std::string& dynamicClientID) const {
    return tokenRequest(Endpoints::token(signedJWTToken, dynamicClientID),
                        {{"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"},
                         {"assertion", signedJWTToken},
                         {"client_id", dynamicClientID}});
}

Foundation::URLRequest EPICServices::exchangeAccessTokenRequest(const std::string& authCode,
                                                                const std::string& codeVerifier) const {
    // Read once, so the redirect URI and the client ID come from the same environment. OAuth
    // requires the redirect URI to match the one used when the code was requested.
    const Environment environment = currentEnvironment();
    return tokenRequest(Endpoints::exchangeAccessToken(authCode, codeVerifier),
                        {{"grant_type", "authorization_code"},
                         {"code", authCode},
                         {"redirect_uri", redirectUrl(environment)},
                         {"client_id", epicClientId(environment)},
                         {"code_verifier", codeVerifier}});
}

Foundation::URLRequest EPICServices::dynamicClientRequest(const std::string& clientID,
                                                          const std::string& encodedPubKey,
                                                          const std::string& tokenType,
                                                          const std::string& token) const {
    // Uses the overload that takes a header list, since the token has to travel in the
    // authorization header. Type "Bearer" and token "abc" give "Bearer abc".
    auto request = VTRequestBuilder::make(
        urlString(Endpoints::registration(clientID, encodedPubKey, tokenType, token)), "POST",
        {{VTHTTPHeaderFields::contentType, rawValue(VTContentType::json)},
         {VTHTTPHeaderFields::acceptType, rawValue(VTContentType::json)},
         {VTHTTPHeaderFields::authorization, tokenType + " " + token}});
    // The public key as a JWK. Only the modulus n varies; the exponent e is fixed, so the key pair
    // must have been generated with that same exponent.
    const nlohmann::json key = {{"e", "AQAB"}, {"kty", "RSA"}, {"n", encodedPubKey}};
    // A JWK set holds its keys in an array, even for one key; json::array states that explicitly
    // instead of leaving it to how nested braces are read.
    const nlohmann::json body = {{"software_id", clientID},
                                 {"jwks", {{"keys", nlohmann::json::array({key})}}}};
    return HTTPClient::JSONEncoding().encode(std::move(request), body);
}

// This and the five overrides after it ignore their arguments and return emptyRequest(), the same
// result FHIRServiceManager gives for endpoints it does not route.
Foundation::URLRequest EPICServices::practitionerRequest(const std::string&) const {
    return emptyRequest();
}

Foundation::URLRequest EPICServices::practitionerListRequest(const VTPractitionerListPayload&) const {
    return emptyRequest();
}

Foundation::URLRequest EPICServices::practitionerRoleDataRequest(const std::string&,
                                                                 const std::optional<std::string>&) const {
    return emptyRequest();
}

Foundation::URLRequest
EPICServices::practitionerListWith(const std::optional<VTPractitionerListPayload>&) const {
    return emptyRequest();
}

Foundation::URLRequest EPICServices::serviceRequestListRequest(const std::string&) const {
    return emptyRequest();
}

Foundation::URLRequest EPICServices::cancelAppointmentRequest(const std::string&,
                                                              const nlohmann::json&) const {
    return emptyRequest();
}

// The type held in the result depends on the endpoint's case, so a caller must any_cast to the
// type matching the endpoint it asked for.
std::any EPICServices::transform(const Foundation::Data& response, const Endpoints& endpoint) const {
    switch (endpoint.kind()) {
    case Endpoints::Case::patientDetails:
        return convertToVTPatientModel(response, source);
    case Endpoints::Case::careTeamList:
        return convertToVTCareTeamModelList(response, source);
    case Endpoints::Case::patientList:
        return convertToVTPatientModelList(response, source);
    default:
        // Other cases yield an empty std::string, not an empty std::any: has_value() is true, and
        // a cast to a model type fails.
        return std::string();
    }
}

} // namespace VantraCore
