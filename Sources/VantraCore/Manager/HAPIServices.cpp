/*
 * Turns each FHIR operation into a request by making an Endpoints value, joining its parts into
 * one URL and wrapping that in a GET. The answer comes back through transform, where the case of
 * the endpoint picks the conversion into an app model. Operations bound to a patient check the id
 * before a URL exists, and the binary and symptom operations hand back the empty request. The
 * cancelling update differs from the rest: it is a PUT with a JSON body. No state is kept between
 * calls, so they can come in any order.
 */
#include "VantraCore/Manager/HAPIServices.h"

#include "HTTPClient/JSONEncoding.h"
#include "VantraCore/Models/Patient/VTPatientModel.h"
#include "VantraCore/NetworkServices/Helpers/EmptyRequest.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"
#include "VantraCore/NetworkServices/Helpers/VTRequestBuilder.h"

#include <nlohmann/json.hpp>

namespace VantraCore {

namespace {
// Base URL, path, query and conversions all take this one constant, so a request and the reading
// of its answer cannot disagree about the source.
constexpr FHIRServiceType source = FHIRServiceType::HAPI;
}

// The parts are joined as they come, with no separator or escaping added here, so a "/" or "?"
// must already be in them. An endpoint without a query adds nothing: base "B" and path "/P" give
// "B/P".
std::string HAPIServices::urlString(const Endpoints& endpoint) const {
    return baseURL(source) + endpoint.fhirPath(source) + endpoint.fhirQueryParams(source).value_or("");
}

Foundation::URLRequest HAPIServices::searchRequest(const Endpoints& endpoint) const {
    return VTRequestBuilder::make(urlString(endpoint), "GET", VTContentType::urlEncoded,
                                  VTContentType::fhirJson);
}

Foundation::URLRequest HAPIServices::patientListRequest() const {
    return searchRequest(Endpoints::patientList());
}

Foundation::URLRequest HAPIServices::patientDetailsRequest(const std::string& patientID) const {
    // The check stands before the endpoint is made and its result is not read here, so it can stop
    // the call only by leaving this function itself.
    VTRequestBuilder::requirePatientID(patientID);
    return searchRequest(Endpoints::patientDetails(patientID));
}

Foundation::URLRequest HAPIServices::careTeamListRequest(const std::string& patientID) const {
    VTRequestBuilder::requirePatientID(patientID);
    return searchRequest(Endpoints::careTeamList(patientID));
}

// The id is ignored and no error is raised, so a caller has to recognise the empty request itself.
Foundation::URLRequest HAPIServices::binaryDataRequest(const std::string&) const {
    return emptyRequest();
}

Foundation::URLRequest HAPIServices::symptomListRequest(const std::string&) const {
    return emptyRequest();
}

Foundation::URLRequest HAPIServices::practitionerRequest(const std::string& practitionerID) const {
    return searchRequest(Endpoints::practitioner(practitionerID));
}

Foundation::URLRequest HAPIServices::practitionerListRequest(const VTPractitionerListPayload& payload) const {
    return searchRequest(Endpoints::practitionerList(payload));
}

Foundation::URLRequest
HAPIServices::practitionerRoleDataRequest(const std::string& practitionerID,
                                          const std::optional<std::string>& availability) const {
    return searchRequest(Endpoints::practitionerRole(practitionerID, availability));
}

Foundation::URLRequest
HAPIServices::practitionerListWith(const std::optional<VTPractitionerListPayload>& payload) const {
    return searchRequest(Endpoints::specializedPractitionerList(payload));
}

Foundation::URLRequest HAPIServices::serviceRequestListRequest(const std::string& patientID) const {
    VTRequestBuilder::requirePatientID(patientID);
    return searchRequest(Endpoints::serviceRequest(patientID));
}

Foundation::URLRequest
HAPIServices::cancelAppointmentRequest(const std::string& appointmentID,
                                       const nlohmann::json& cancelAppointmentPayload) const {
    // The endpoint gets an empty payload because only its URL is needed here; the body comes from
    // the encode step below.
    auto request = VTRequestBuilder::make(urlString(Endpoints::cancelAppointment(appointmentID, {})), "PUT",
                                          VTContentType::json, VTContentType::fhirJson);
    // An absent payload is the empty dictionary.
    return HTTPClient::JSONEncoding().encode(std::move(request), cancelAppointmentPayload.is_null()
                                                                     ? nlohmann::json::object()
                                                                     : cancelAppointmentPayload);
}

// The returned any holds exactly the type its conversion returns, and a cast to another type
// fails. The bytes are not used to pick the conversion, so the endpoint must be of the same case
// as the request that was answered.
std::any HAPIServices::transform(const Foundation::Data& response, const Endpoints& endpoint) const {
    switch (endpoint.kind()) {
    case Endpoints::Case::patientDetails:
        return convertToVTPatientModel(response, source);
    case Endpoints::Case::careTeamList:
        return convertToVTCareTeamModelList(response, source);
    case Endpoints::Case::practitioner:
        return convertToVTPractitionerModel(response, source);
    case Endpoints::Case::practitionerList:
        return convertToVTPractitionerListModel(response, source);
    case Endpoints::Case::practitionerRole:
        return convertToVTPractitionerRoleModel(response, source);
    case Endpoints::Case::specializedPractitionerList:
        return convertToPractitionerWithRole(response, source);
    case Endpoints::Case::serviceRequest:
        return convertToVTServiceRequestListModel(response, source);
    case Endpoints::Case::patientList:
        return convertToVTPatientModelList(response, source);
    default:
        // A case not listed above drops the response and gives an empty std::string, not an empty
        // any: has_value() is still true.
        return std::string();
    }
}

} // namespace VantraCore
