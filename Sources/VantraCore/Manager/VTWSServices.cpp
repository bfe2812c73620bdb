/*
 * Builds backend requests and converts their answers. Each builder makes an Endpoints value, lets
 * urlString turn it into the full address, and adds method and headers; the GET requests carry
 * their input in the address alone, while the slot search and the booking post JSON bodies made by
 * the two static functions. transform goes the other way and picks a converter by the endpoint's
 * kind. The environment is read whenever an address is built, so a request follows the one current
 * at that moment.
 */
#include "VantraCore/Manager/VTWSServices.h"

#include "HTTPClient/JSONEncoding.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Appointment/VTAppointmentSlotModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/VTRequestBuilder.h"
#include "VantraCore/NetworkServices/Helpers/VTRequestError.h"

#include <nlohmann/json.hpp>

namespace VantraCore {

namespace {

constexpr FHIRServiceType source = FHIRServiceType::HAPI;
using Header = VTRequestBuilder::Header;

const Header formContentType{VTHTTPHeaderFields::contentType, rawValue(VTContentType::urlEncoded)};
const Header acceptFHIR{VTHTTPHeaderFields::acceptType, rawValue(VTContentType::fhirJson)};

// One entry of a FHIR Parameters list. For example, "patient-reference", "Patient" and "42" give
// {"name": "patient-reference", "valueReference": {"reference": "Patient/42"}}.
nlohmann::json reference(const std::string& name, const std::string& resourceType, const std::string& id) {
    return {{"name", name}, {"valueReference", {{"reference", resourceType + "/" + id}}}};
}

// The backend reads "coding" as one object, not the array FHIR defines.
nlohmann::json codingObject(const nlohmann::json& code, const nlohmann::json& display) {
    return {{"coding", {{"code", code}, {"display", display}}}};
}

Foundation::URLRequest postJSON(const std::string& url, const nlohmann::json& body) {
    auto request = VTRequestBuilder::make(url, "POST", VTContentType::json, VTContentType::fhirJson);
    return HTTPClient::JSONEncoding().encode(std::move(request), body);
}

} // namespace

// Nothing is put between the three parts, so the query text must bring its own "?" and the slash
// between base and path must come from one of them. An endpoint without a query adds nothing.
std::string VTWSServices::urlString(const Endpoints& endpoint) {
    return vtwsBaseURL(currentEnvironment()) + endpoint.vtwsPath() + endpoint.queryParams().value_or("");
}

Foundation::URLRequest VTWSServices::appointmentListRequest(const VTAppointmentListPayload& payload) const {
    // No result is read, so this check can stop the request only by throwing, before an address is
    // built from the payload.
    VTRequestBuilder::requirePatientID(payload.patientId);
    return VTRequestBuilder::make(urlString(Endpoints::appointmentList(payload)), "GET", {formContentType});
}

Foundation::URLRequest VTWSServices::appointmentDetailsRequest(const std::string& appointmentID) const {
    return VTRequestBuilder::make(urlString(Endpoints::appointmentDetails(appointmentID)), "GET",
                                  {formContentType});
}

Foundation::URLRequest
VTWSServices::findAppointmentSlotsRequest(const VTFindSlotPayloadModel& findSlotPayload) const {
    VTRequestBuilder::requirePatientID(findSlotPayload.patientId);
    return postJSON(urlString(Endpoints::findAppointmentSlots(findSlotPayload)),
                    findAppointmentSlotsParameters(findSlotPayload));
}

Foundation::URLRequest
VTWSServices::bookAppointmentRequest(const VTBookAppointmentTransaction& bookAppointmentPayLoad) const {
    // Built first, so that a booking without a usable slot throws before any request is put
    // together.
    const nlohmann::json body = bookAppointmentSlotsParameters(bookAppointmentPayLoad);
    return postJSON(urlString(Endpoints::bookAppointment(bookAppointmentPayLoad)), body);
}

Foundation::URLRequest VTWSServices::locationRequest(const std::string& locationID) const {
    return VTRequestBuilder::make(urlString(Endpoints::locationDetails(locationID)), "GET", {acceptFHIR});
}

Foundation::URLRequest
VTWSServices::locationListRequest(const std::optional<VTLocationListPayload>& locationServiceModel) const {
    return VTRequestBuilder::make(urlString(Endpoints::locationList(locationServiceModel)), "GET",
                                  {acceptFHIR});
}

Foundation::URLRequest VTWSServices::vtwsTokenRequest() const {
    // Read once for both credentials, so the user name and the password belong to the same
    // environment.
    const Environment environment = currentEnvironment();
    // HTTP Basic joins the two with a colon and encodes the result as base64: "ab" and "cd" become
    // "ab:cd", sent as "YWI6Y2Q=". The receiver splits at the first colon, so the user name must
    // not contain one.
    const std::string credentials = vtwsClientUserName(environment) + ":" + vtwsClientPassword(environment);
    return VTRequestBuilder::make(
        urlString(Endpoints::vtwsToken()), "POST",
        {{VTHTTPHeaderFields::authorization, "Basic " + Foundation::Data(credentials).base64EncodedString()},
         formContentType});
}

// nlohmann makes a brace list an object only when each element is a two-item list beginning with a
// string. The elements of "parameter" are objects themselves, so that list becomes an array and
// keeps its order.
nlohmann::json VTWSServices::findAppointmentSlotsParameters(const VTFindSlotPayloadModel& payload) {
    return {{"resourceType", "Parameters"},
            {"parameter",
             {{{"name", "start"}, {"valueDateTime", payload.startTime}},
              {{"name", "end"}, {"valueDateTime", payload.endTime}},
              reference("location-reference", "Location", payload.locationId),
              reference("practitioner-reference", "Practitioner", payload.practitionerId),
              reference("patient-reference", "Patient", payload.patientId),
              {{"name", "serviceType"},
               {"valueCodeableConcept",
                codingObject(payload.appointmentType.code, payload.appointmentType.display)}}}}};
}

nlohmann::json VTWSServices::bookAppointmentSlotsParameters(const VTBookAppointmentTransaction& bookPayload) {
    // Without the slot's proposed appointment there is nothing the backend could book.
    const auto stored = bookPayload.slotData ? bookPayload.slotData->appointmentResource.get() : std::nullopt;
    // Covers a missing slot, a slot with no stored appointment and stored JSON that is not an
    // object. A stored null would otherwise quietly become an object holding only the fields set
    // below, and an array would throw nlohmann's own type error.
    if (!stored || !stored->is_object())
        throw VTRequestError::missingSlot();
    // A copy, so the slot held by the transaction keeps its proposed appointment unchanged.
    nlohmann::json body = *stored;
    const auto& reason = bookPayload.reason;
    // Replaces any service type the slot came with. The result is an array of one entry even
    // without a reason, when it reads [{"coding": {"code": null, "display": null}}].
    body["serviceType"] =
        nlohmann::json::array({codingObject(reason ? nlohmann::json(reason->code) : nullptr,
                                            reason ? nlohmann::json(reason->display) : nullptr)});
    // Without notes, a comment already in the proposed appointment stays. Notes that are present
    // but empty still overwrite it.
    if (bookPayload.appointmentNotes)
        body["comment"] = *bookPayload.appointmentNotes;
    return body;
}

std::any VTWSServices::transform(const Foundation::Data& response, const Endpoints& endpoint) const {
    switch (endpoint.kind()) {
    case Endpoints::Case::locationDetails:
        return convertToVTLocationModel(response, source);
    case Endpoints::Case::locationList:
        return convertToVTLocationListModel(response, source);
    case Endpoints::Case::appointmentList:
    // The slot search is answered with appointments too, so it shares the list conversion.
    case Endpoints::Case::findAppointmentSlots:
        return convertToVTAppointmentListModel(response, source);
    case Endpoints::Case::appointmentDetails:
        return convertToVTAppointmentModel(response, source);
    // Booking and token answers end here as well: their content is dropped, and the std::any holds
    // an empty string, so casting it to a model fails.
    default:
        return std::string();
    }
}

} // namespace VantraCore
