/*
 * Routes endpoint values to one FHIR service, chosen at construction. request() reads the
 * endpoint's case, unpacks its payload and calls the matching builder of the service; transform()
 * passes the answer to the same service. A caller therefore handles Endpoints values and need not
 * know which source is behind them. Endpoints that are not routed to the service give
 * emptyRequest().
 */
#include "VantraCore/Manager/FHIRServiceManager.h"

#include "VantraCore/Manager/EPICServices.h"
#include "VantraCore/Manager/HAPIServices.h"
#include "VantraCore/NetworkServices/Helpers/EmptyRequest.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

namespace VantraCore {

namespace {

// HAPI is the one type tested for; whatever else is passed gets the EPIC service.
std::shared_ptr<const FHIRServicesProtocol> makeService(FHIRServiceType type) {
    if (type == FHIRServiceType::HAPI)
        return std::make_shared<HAPIServices>();
    return std::make_shared<EPICServices>();
}

} // namespace

// The service is built from the parameter, not from preferredServiceType_, so the order in which
// the members are declared does not matter. Nothing here replaces it later; another source takes
// another manager.
FHIRServiceManager::FHIRServiceManager(FHIRServiceType preferredServiceType)
    : preferredServiceType_(preferredServiceType), currentService_(makeService(preferredServiceType)) {}

Foundation::URLRequest FHIRServiceManager::request(const Endpoints& endpoint) const {
    using E = Endpoints;
    const FHIRServicesProtocol& service = *currentService_;
    // There is no default label, so compilers that check enum switches can warn when a new case is
    // not routed here.
    switch (endpoint.kind()) {
    case E::Case::patientDetails:
        // The type given to as<> must be the payload of the case just matched; each branch keeps
        // this pairing, and a new one must too.
        return service.patientDetailsRequest(endpoint.as<E::PatientDetails>().patientID);
    case E::Case::careTeamList:
        return service.careTeamListRequest(endpoint.as<E::CareTeamList>().patientID);
    case E::Case::practitioner:
        return service.practitionerRequest(endpoint.as<E::Practitioner>().practitionerID);
    case E::Case::practitionerList:
        return service.practitionerListRequest(endpoint.as<E::PractitionerList>().payload);
    // The braces limit the local reference to this case; without them the jump to later labels
    // would cross its initialisation and not compile.
    case E::Case::practitionerRole: {
        const auto& role = endpoint.as<E::PractitionerRole>();
        return service.practitionerRoleDataRequest(role.practitionerID, role.availability);
    }
    case E::Case::specializedPractitionerList:
        return service.practitionerListWith(endpoint.as<E::SpecializedPractitionerList>().payload);
    case E::Case::symptomList:
        return service.symptomListRequest(endpoint.as<E::SymptomList>().searchText);
    case E::Case::serviceRequest:
        return service.serviceRequestListRequest(endpoint.as<E::ServiceRequest>().patientID);
    case E::Case::binaryDetails:
        return service.binaryDataRequest(endpoint.as<E::BinaryDetails>().binaryID);
    case E::Case::cancelAppointment: {
        const auto& cancel = endpoint.as<E::CancelAppointment>();
        return service.cancelAppointmentRequest(cancel.appointmentID, cancel.cancelAppointmentPayload);
    }
    case E::Case::token: {
        const auto& token = endpoint.as<E::Token>();
        return service.accessTokenRequest(token.signedJWTToken, token.dynamicClientID);
    }
    case E::Case::exchangeAccessToken: {
        const auto& exchange = endpoint.as<E::ExchangeAccessToken>();
        return service.exchangeAccessTokenRequest(exchange.authCode, exchange.codeVerifier);
    }
    case E::Case::registration: {
        const auto& registration = endpoint.as<E::Registration>();
        return service.dynamicClientRequest(registration.clientID, registration.encodedPubKey,
                                            registration.tokenType, registration.token);
    }
    // Carries no payload, so there is nothing to unpack.
    case E::Case::patientList:
        return service.patientListRequest();
    // These cases are listed by name so that leaving them out of the FHIR service is an explicit
    // choice for each.
    case E::Case::locationDetails:
    case E::Case::appointmentList:
    case E::Case::findAppointmentSlots:
    case E::Case::bookAppointment:
    case E::Case::appointmentDetails:
    case E::Case::locationList:
    case E::Case::vtwsToken:
        return emptyRequest();
    }
    // Reached only if kind() holds a value outside the cases above; it keeps a return on every
    // path.
    return emptyRequest();
}

// Pass the endpoint the request was made from, since its case decides the conversion. With EPIC, a
// careTeamList answer passed with patientDetails would go to the patient converter.
std::any FHIRServiceManager::transform(const Foundation::Data& response, const Endpoints& endpoint) const {
    return currentService_->transform(response, endpoint);
}

} // namespace VantraCore
