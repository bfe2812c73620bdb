#pragma once
// What the care-team screen and the home dashboard ask for: the practitioners of a patient's
// care teams, each carrying its roles. Blocks its worker thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTPractitionerModel;

class VTCareTeamServiceProtocol {
public:
    virtual ~VTCareTeamServiceProtocol() = default;

    // Present (possibly empty) whenever it returns; throws the first failure of the search or
    // of any member's role search.
    virtual std::optional<std::vector<std::shared_ptr<VTPractitionerModel>>>
    fetchCareTeamList(const std::string& patientID) = 0;
};

} // namespace VantraCore
