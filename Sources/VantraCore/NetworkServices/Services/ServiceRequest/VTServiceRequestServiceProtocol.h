#pragma once
// What the care-team screen and the appointments tab ask for: the service requests (visits
// ordered and still to be scheduled) of a patient. Blocks its worker thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTServiceRequestModel;

class VTServiceRequestServiceProtocol {
public:
    virtual ~VTServiceRequestServiceProtocol() = default;

    // In the search's order, unfiltered; nothing when the conversion is of another type.
    virtual std::optional<std::vector<std::shared_ptr<VTServiceRequestModel>>>
    fetchServiceRequestList(const std::string& patientID) = 0;
};

} // namespace VantraCore
