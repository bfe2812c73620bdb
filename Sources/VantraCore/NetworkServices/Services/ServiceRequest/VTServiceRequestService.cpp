/*
 * Answers with a single search on the patient's endpoint and passes the converted list on
 * untouched, so an absent result stays distinct from an empty list.
 */
#include "VantraCore/NetworkServices/Services/ServiceRequest/VTServiceRequestService.h"

#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"
#include "VantraCore/NetworkServices/Helpers/Endpoints.h"

namespace VantraCore {

std::optional<std::vector<std::shared_ptr<VTServiceRequestModel>>>
VTServiceRequestService::fetchServiceRequestList(const std::string& patientID) {
    return fetchConverted<std::vector<std::shared_ptr<VTServiceRequestModel>>>(
        Endpoints::serviceRequest(patientID));
}

} // namespace VantraCore
