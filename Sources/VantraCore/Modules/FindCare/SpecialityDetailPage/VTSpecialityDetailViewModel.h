#pragma once
// The speciality page's data: the practitioners of one speciality, narrowed by the gender,
// language and new-patient filters the filter screen returns, and the removable chips of those
// filters (every filter but the distance). Each search runs off the main thread; only the answer
// to the newest search is applied, on the main queue, in the same turn as the refresh it causes,
// and the indicator runs until that search ends. A failed search keeps the rows shown and is
// reported once. Main thread, except the search task.

#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilter.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionViewDataSource.h"
#include "VantraCore/NetworkServices/Helpers/VTPractitionerListPayload.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTPractitionerModel;
class VTPractitionerServiceProtocol;
class VTProviderCellProtocol;
class VTSpecialityDetailViewBehaviour;

class VTSpecialityDetailViewModel final : public VTBaseViewModel, public VTFilterCollectionViewDataSource {
public:
    // Create with UIKit::make.
    VTSpecialityDetailViewModel(std::shared_ptr<VTPractitionerServiceProtocol> practitionerService,
                                std::string speciality);

    std::shared_ptr<VTSpecialityDetailViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTSpecialityDetailViewBehaviour>& view);

    // Starts a search with the filters as they are now; main thread.
    void fetchPractitionersWithSpeciality();
    // The filter screen's result: new chips at once, then a new search.
    void didUpdateFilterData(const std::vector<VTFindCareFilter>& data);

    std::int64_t numberOfRowsInSection() const { return std::int64_t(practitionerList_.size()); }
    // A row of the list as it is now; null for a row it no longer holds.
    const VTProviderCellProtocol* dataFor(const Foundation::IndexPath& index) const;
    std::shared_ptr<VTPractitionerModel> fetchPractitionerAt(const Foundation::IndexPath& index) const;
    bool isEmpty() const { return practitionerList_.empty(); }
    bool shouldHideFilters() const { return uiFilters_.empty(); }

    // VTFilterCollectionViewDataSource: the chips.
    std::string filterAt(const Foundation::IndexPath& indexPath) const override;
    std::int64_t numberOfFilters() const override { return std::int64_t(uiFilters_.size()); }
    // Removes every filter with the chip's code and searches again; an index out of range is ignored.
    void removeDataAt(std::int64_t index) override;

    const std::string& speciality() const { return speciality_; }
    const std::vector<VTFindCareFilter>& filters() const { return filters_; }
    const std::vector<VTFindCareFilter>& uiFilters() const { return uiFilters_; }
    const std::optional<std::vector<std::string>>& genderFilters() const { return genderFilters_; }
    const std::optional<std::vector<std::string>>& communicationFilter() const {
        return communicationFilter_;
    }
    const std::optional<std::string>& availabilityFilter() const { return availabilityFilter_; }

    // The search payload from the filters as they are now.
    VTPractitionerListPayload practitionerListPayload() const;

private:
    using Practitioners = std::vector<std::shared_ptr<VTPractitionerModel>>;

    void setFilters(std::vector<VTFindCareFilter> filters);
    void accept(std::uint64_t generation, std::optional<Practitioners> list, std::exception_ptr error);

    const std::shared_ptr<VTPractitionerServiceProtocol> practitionerService_;
    const std::string speciality_;
    Practitioners practitionerList_;
    std::optional<std::vector<std::string>> genderFilters_;
    std::optional<std::vector<std::string>> communicationFilter_;
    std::optional<std::string> availabilityFilter_;
    std::vector<VTFindCareFilter> filters_;
    std::vector<VTFindCareFilter> uiFilters_;
    std::weak_ptr<VTSpecialityDetailViewBehaviour> view_;
    // Counts the searches started (main thread); only the newest one's answer is applied.
    std::uint64_t searchGeneration_ = 0;
};

} // namespace VantraCore
