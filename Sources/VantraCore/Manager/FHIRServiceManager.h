#pragma once
// The FHIR side of ServiceManagerProtocol: owns the adapter of one FHIR source (HAPIServices
// or EPICServices, chosen once when made), routes each endpoint to that adapter's builder and
// hands answers to its transform. The backend's operations get the empty request here.

#include "VantraCore/NetworkServices/Helpers/FHIRServiceType.h"
#include "VantraCore/NetworkServices/Helpers/ServiceManagerProtocol.h"

#include <memory>

namespace VantraCore {

class FHIRServicesProtocol;

class FHIRServiceManager final : public ServiceManagerProtocol {
public:
    explicit FHIRServiceManager(FHIRServiceType preferredServiceType);

    FHIRServiceType preferredServiceType() const { return preferredServiceType_; }

    Foundation::URLRequest request(const Endpoints& endpoint) const override;
    std::any transform(const Foundation::Data& response, const Endpoints& endpoint) const override;

private:
    const FHIRServiceType preferredServiceType_;
    const std::shared_ptr<const FHIRServicesProtocol> currentService_;
};

} // namespace VantraCore
