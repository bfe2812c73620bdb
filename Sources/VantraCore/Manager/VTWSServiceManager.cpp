/*
 * Turns an endpoint into a backend request by its kind, and passes answers on to the same service
 * object. The service is made once in the constructor and held as const, so the manager itself
 * keeps nothing that changes between calls.
 */
#include "VantraCore/Manager/VTWSServiceManager.h"

#include "VantraCore/Manager/VTWSServices.h"
#include "VantraCore/NetworkServices/Helpers/EmptyRequest.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

namespace VantraCore {

VTWSServiceManager::VTWSServiceManager() : currentService_(std::make_shared<VTWSServices>()) {}

Foundation::URLRequest VTWSServiceManager::request(const Endpoints& endpoint) const {
    using E = Endpoints;
    const VTWSServices& service = *currentService_;
    // The type given to as<>() has to be the payload of the case it stands under. A new backend
    // endpoint needs a case here and, if its answer is to be converted, one in
    // VTWSServices::transform.
    switch (endpoint.kind()) {
    case E::Case::locationDetails:
        return service.locationRequest(endpoint.as<E::LocationDetails>().locationID);
    case E::Case::appointmentList:
        return service.appointmentListRequest(endpoint.as<E::AppointmentList>().payload);
    case E::Case::findAppointmentSlots:
        return service.findAppointmentSlotsRequest(endpoint.as<E::FindAppointmentSlots>().findSlotPayload);
    case E::Case::bookAppointment:
        return service.bookAppointmentRequest(endpoint.as<E::BookAppointment>().bookAppointmentPayLoad);
    case E::Case::appointmentDetails:
        return service.appointmentDetailsRequest(endpoint.as<E::AppointmentDetails>().appointmentID);
    case E::Case::locationList:
        return service.locationListRequest(endpoint.as<E::LocationList>().locationServiceModel);
    case E::Case::vtwsToken:
        return service.vtwsTokenRequest();
    default:
        return emptyRequest();
    }
}

// The type inside the std::any depends on the endpoint's kind, so the caller must cast to the
// model that belongs to the endpoint it asked for.
std::any VTWSServiceManager::transform(const Foundation::Data& response, const Endpoints& endpoint) const {
    return currentService_->transform(response, endpoint);
}

} // namespace VantraCore
