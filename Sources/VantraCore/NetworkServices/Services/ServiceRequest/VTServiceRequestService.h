#pragma once
// A patient's service requests from the HAPI FHIR server, one search per call.

#include "VantraCore/NetworkServices/Helpers/BaseService.h"
#include "VantraCore/NetworkServices/Services/ServiceRequest/VTServiceRequestServiceProtocol.h"

namespace VantraCore {

class VTServiceRequestService final : public BaseService, public VTServiceRequestServiceProtocol {
public:
    using BaseService::BaseService;

    std::optional<std::vector<std::shared_ptr<VTServiceRequestModel>>>
    fetchServiceRequestList(const std::string& patientID) override;
};

} // namespace VantraCore
