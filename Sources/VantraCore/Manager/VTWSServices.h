#pragma once
// Builds the requests of the product backend (its client-credentials token, care locations,
// appointments, the slot search and the booking) and turns its FHIR R4 answers into app
// models, converted by the same rules as the HAPI server's. The bearer token of the backend
// requests is added later, by the session's interceptor.

#include "VantraCore/Models/Converter/VTModelConverter.h"
#include "VantraCore/NetworkServices/Helpers/VTWSServicesProtocol.h"

#include <nlohmann/json_fwd.hpp>

namespace VantraCore {

class VTWSServices final : public VTWSServicesProtocol, public VTModelConverter {
public:
    Foundation::URLRequest appointmentListRequest(const VTAppointmentListPayload& payload) const override;
    Foundation::URLRequest appointmentDetailsRequest(const std::string& appointmentID) const override;
    // The slot search: a FHIR Parameters resource of six parameters in a fixed order.
    Foundation::URLRequest
    findAppointmentSlotsRequest(const VTFindSlotPayloadModel& findSlotPayload) const override;
    // The chosen slot's proposed appointment with the reason for visit and the notes. Throws
    // VTRequestError (missingSlot) when the record has no slot with a proposed appointment.
    Foundation::URLRequest
    bookAppointmentRequest(const VTBookAppointmentTransaction& bookAppointmentPayLoad) const override;
    Foundation::URLRequest locationRequest(const std::string& locationID) const override;
    Foundation::URLRequest
    locationListRequest(const std::optional<VTLocationListPayload>& locationServiceModel) const override;
    // HTTP Basic with the backend's client credentials; grant type and tenant in the query.
    Foundation::URLRequest vtwsTokenRequest() const override;
    std::any transform(const Foundation::Data& response, const Endpoints& endpoint) const override;

    // The two bodies, as JSON objects.
    static nlohmann::json findAppointmentSlotsParameters(const VTFindSlotPayloadModel& findSlotPayload);
    static nlohmann::json bookAppointmentSlotsParameters(const VTBookAppointmentTransaction& bookPayload);

private:
    static std::string urlString(const Endpoints& endpoint);
};

} // namespace VantraCore
