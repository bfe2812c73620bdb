/*
 * Sets the contract between the app's operations and the product backend. A builder turns ids or
 * search criteria into a URL request without sending it, and transform later converts the answer's
 * bytes according to the endpoint. Every operation is pure virtual, so an adapter has to implement
 * them all before it can be created.
 */
#pragma once
// The request builders of the product backend's adapter, one per operation, and its transform
// of the backend's FHIR answers into app models.

#include "Foundation/Data.h"
#include "Foundation/URLRequest.h"
#include "VantraCore/Models/Appointment/VTFindSlotPayloadModel.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"
#include "VantraCore/NetworkServices/Helpers/VTLocationListPayload.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentListPayload.h"

#include <any>
#include <optional>
#include <string>

namespace VantraCore {

class Endpoints;

class VTWSServicesProtocol {
public:
    virtual ~VTWSServicesProtocol() = default;

    virtual Foundation::URLRequest appointmentListRequest(const VTAppointmentListPayload& payload) const = 0;
    virtual Foundation::URLRequest appointmentDetailsRequest(const std::string& appointmentID) const = 0;
    virtual Foundation::URLRequest
    findAppointmentSlotsRequest(const VTFindSlotPayloadModel& findSlotPayload) const = 0;
    virtual Foundation::URLRequest
    bookAppointmentRequest(const VTBookAppointmentTransaction& bookAppointmentPayLoad) const = 0;
    virtual Foundation::URLRequest locationRequest(const std::string& locationID) const = 0;
    // An override must handle nullopt as well as a payload whose fields are all unset.
    virtual Foundation::URLRequest
    locationListRequest(const std::optional<VTLocationListPayload>& locationServiceModel) const = 0;
    virtual Foundation::URLRequest vtwsTokenRequest() const = 0;
    // The caller has to cast the std::any to the exact type stored for that endpoint.
    virtual std::any transform(const Foundation::Data& response, const Endpoints& endpoint) const = 0;
};

} // namespace VantraCore
