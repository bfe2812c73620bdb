/*
 * Gives an adapter a default for the operations that not every server offers: the patient list and
 * the OAuth steps. Each default ignores its arguments, hence the unnamed parameters, and returns
 * the empty request instead of throwing, so an adapter that does serve the operation must override
 * it.
 */
#include "VantraCore/NetworkServices/Helpers/FHIRServicesProtocol.h"

#include "VantraCore/NetworkServices/Helpers/EmptyRequest.h"

namespace VantraCore {

Foundation::URLRequest FHIRServicesProtocol::patientListRequest() const {
    return emptyRequest();
}

Foundation::URLRequest FHIRServicesProtocol::accessTokenRequest(const std::string&,
                                                                const std::string&) const {
    return emptyRequest();
}

Foundation::URLRequest FHIRServicesProtocol::dynamicClientRequest(const std::string&, const std::string&,
                                                                  const std::string&,
                                                                  const std::string&) const {
    return emptyRequest();
}

Foundation::URLRequest FHIRServicesProtocol::exchangeAccessTokenRequest(const std::string&,
                                                                        const std::string&) const {
    return emptyRequest();
}

} // namespace VantraCore
