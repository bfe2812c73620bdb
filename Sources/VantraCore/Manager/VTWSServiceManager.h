#pragma once
// The product backend's side of ServiceManagerProtocol: routes each backend endpoint to its
// builder in VTWSServices and hands answers to its transform. FHIR operations get the empty
// request here.

#include "VantraCore/NetworkServices/Helpers/ServiceManagerProtocol.h"

#include <memory>

namespace VantraCore {

class VTWSServices;

class VTWSServiceManager final : public ServiceManagerProtocol {
public:
    VTWSServiceManager();

    Foundation::URLRequest request(const Endpoints& endpoint) const override;
    std::any transform(const Foundation::Data& response, const Endpoints& endpoint) const override;

private:
    const std::shared_ptr<const VTWSServices> currentService_;
};

} // namespace VantraCore
