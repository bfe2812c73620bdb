#pragma once
// The practitioner screen's data: the practitioner it was opened with, the practitioner's care
// locations (fetched one after another, in the order of the practitioner's location ids), the
// about and locations sections built from them, the rule for the schedule button and the
// booking record handed to the booking flow.
//
// Every list the screen reads is written on the main queue only: the fetch task hands each
// location it gets to the main queue, then rebuilds the sections there and tells the screen
// serviceEnded(). The task keeps the view model alive until it ends. A location that cannot be
// read (a failure, an answer of another type) is left out and the screen hears showServiceError()
// once per fetch; with none read, the locations section says that no location could be loaded.

#include "UIKit/NSDiffableDataSourceSectionSnapshot.h"
#include "UIKit/NSDiffableDataSourceSnapshot.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"
#include "VantraCore/Modules/Practitioner/ListItem.h"

#include "Foundation/IndexPath.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTLocationModel;
class VTLocationServiceProtocol;
class VTPractitionerDetailHeaderViewProtocol;
class VTPractitionerDetailViewBehaviour;
class VTPractitionerModel;
class VTPractitionerServiceProtocol;

class VTPractitionerDetailViewModel final : public VTBaseViewModel {
public:
    using DataSnapshot = UIKit::NSDiffableDataSourceSnapshot<VTPractitionerDetailSectionType, ListItem>;
    using SectionSnapshot = UIKit::NSDiffableDataSourceSectionSnapshot<ListItem>;

    // Create with UIKit::make<VTPractitionerDetailViewModel>(...).
    VTPractitionerDetailViewModel(std::shared_ptr<VTPractitionerServiceProtocol> practitionerService,
                                  std::shared_ptr<VTLocationServiceProtocol> locationService,
                                  std::optional<std::string> practitionerId,
                                  std::shared_ptr<VTPractitionerModel> practitionerModel);

    std::shared_ptr<VTPractitionerDetailViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTPractitionerDetailViewBehaviour>& view);

    // [about, locations] once the page has started.
    const std::vector<VTPractitionerDetailSection>& pageData() const { return pageData_; }
    const std::vector<std::shared_ptr<VTLocationModel>>& locationDetailsList() const {
        return locationDetailsList_;
    }

    // Starts the page: the sections at once from what is known, and the location fetch.
    void fetchPractitionerDetails();
    // The sections about and locations, without items.
    DataSnapshot createDataSnapShot() const;
    // Each section built anew (new identities): its header row, expanded, over its rows.
    SectionSnapshot createAboutSectionSnapShot() const;
    SectionSnapshot createLocationSectionSnapShot() const;
    std::shared_ptr<VTPractitionerDetailHeaderViewProtocol> practitionerDetailsHeaderViewData() const;
    // A location row opens that location; header rows, about rows and rows without a location
    // behind them do nothing.
    void didSelect(const Foundation::IndexPath& indexPath);
    // pageData()[section], or nothing when the page has no such section.
    std::optional<VTPractitionerDetailSection> dataForSection(const Foundation::IndexPath& indexPath) const;
    // Shown unless the practitioner's status is absent or exactly "Not Accepting".
    bool isScheduleButtonEnabled() const;
    // The patient, the practitioner and the locations fetched so far.
    VTBookAppointmentTransaction getBookTransactionData() const;
    // Rebuilds the sections from what is known, without fetching.
    void updateSectionsData();

private:
    void updatePractitionerDetails();
    void fetchLocationsData();
    VTPractitionerDetailSection createPractitionerAboutSection() const;
    VTPractitionerDetailSection createLocationSection() const;
    // Blocks its worker thread; a failed request is logged and gives nothing.
    std::shared_ptr<VTLocationModel> fetchLocationDetails(const std::string& locationID) const;
    // The body of the fetch task: the model's locations, then the rebuild and serviceEnded().
    void fetchLocations(const std::shared_ptr<VTPractitionerModel>& model);
    static SectionSnapshot sectionSnapshot(const VTPractitionerDetailSection& section);

    const std::shared_ptr<VTPractitionerServiceProtocol> practitionerService_;
    const std::shared_ptr<VTLocationServiceProtocol> locationService_;
    std::vector<std::shared_ptr<VTLocationModel>> locationDetailsList_;
    std::shared_ptr<VTPractitionerModel> practitionerModel_;
    std::optional<std::string> practitionerId_;
    std::vector<VTPractitionerDetailSection> pageData_;
    // A location read failed (main thread).
    bool locationsFailed_ = false;
    std::weak_ptr<VTPractitionerDetailViewBehaviour> view_;
};

} // namespace VantraCore
