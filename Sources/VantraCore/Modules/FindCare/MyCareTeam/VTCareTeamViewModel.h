#pragma once
// The care-team screen's data: the services still to be scheduled and the care team's
// practitioners, fetched together once. A section shows only when it has rows, to-be-scheduled
// first; the first failure (care team before service requests) is shown once. Without a stored
// patient no request goes out and the screen shows the failure.

#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamSection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Foundation {
class IndexPath;
}

namespace VantraCore {

class VTCareTeamServiceProtocol;
class VTCareTeamViewBehaviour;
class VTPractitionerModel;
class VTProviderCellProtocol;
class VTServiceRequestModel;
class VTServiceRequestServiceProtocol;

class VTCareTeamViewModel : public VTBaseViewModel {
public:
    VTCareTeamViewModel(std::shared_ptr<VTCareTeamServiceProtocol> careTeamService,
                        std::shared_ptr<VTServiceRequestServiceProtocol> requestService);

    std::shared_ptr<VTCareTeamViewBehaviour> view() const { return view_.lock(); }
    void setView(const std::shared_ptr<VTCareTeamViewBehaviour>& view);

    void startFetching();

    std::int64_t numberOfSections() const { return static_cast<std::int64_t>(sections_.size()); }
    std::int64_t numberOfRows(std::int64_t section) const;
    std::string titleFor(std::int64_t section) const;
    // The section's kind, absent for a section the lists no longer have.
    std::optional<VTCareTeamSection> sectionDataFor(const Foundation::IndexPath& indexPath) const;
    // A row of the lists as they are now; null for a row they no longer hold.
    std::shared_ptr<VTServiceRequestModel> serviceRequestData(const Foundation::IndexPath& indexPath) const;
    std::shared_ptr<VTProviderCellProtocol> careTeamData(const Foundation::IndexPath& indexPath) const;
    void didSelect(const Foundation::IndexPath& indexPath);

    const std::vector<VTCareTeamSection>& sections() const { return sections_; }
    const std::string& patientID() const { return patientID_; }

private:
    void buildSections();

    std::shared_ptr<VTCareTeamServiceProtocol> careTeamService_;
    std::shared_ptr<VTServiceRequestServiceProtocol> serviceRequestService_;
    std::vector<VTCareTeamSection> sections_;
    std::vector<std::shared_ptr<VTPractitionerModel>> careTeamData_;
    std::vector<std::shared_ptr<VTServiceRequestModel>> serviceRequestData_;
    std::weak_ptr<VTCareTeamViewBehaviour> view_;
    std::string patientID_;
};

} // namespace VantraCore
