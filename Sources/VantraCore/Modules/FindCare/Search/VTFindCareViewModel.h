#pragma once
// The find-care search: every change of the text runs the practitioner, speciality and location
// searches together off the main thread, and only the answer to the newest search is shown (each
// search carries a generation number; a filter change re-runs the same text as a new one). The
// results are served as top results (three sections of at most five rows, with a see-all footer
// where a list is longer) or as one category's full list. The filters the filter screen returns
// become the search parameters and the removable chips (every filter but the distance). Main
// thread, except the search tasks, which hand their answers back on the main queue.

#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Models/Speciality/VTSpecialityModel.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilter.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTCategoryCollectionViewDataSource.h"
#include "VantraCore/Modules/FindCare/Search/Cells/VTFilterCollectionViewDataSource.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareCategory.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareSearchSection.h"
#include "VantraCore/NetworkServices/Helpers/VTLocationListPayload.h"
#include "VantraCore/NetworkServices/Helpers/VTPractitionerListPayload.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTLocationModel;
class VTLocationServiceProtocol;
class VTPractitionerModel;
class VTPractitionerServiceProtocol;
class VTSpecialityServiceProtocol;
class VTFindCareViewBehaviour;
class VTPrimaryCellProtocol;
class VTProviderCellProtocol;
class VTSecondaryCellProtocol;

class VTFindCareViewModel final : public VTBaseViewModel,
                                  public VTCategoryCollectionViewDataSource,
                                  public VTFilterCollectionViewDataSource {
public:
    static constexpr std::int64_t maximumRowInSearchSection = 5;

    // Create with UIKit::make. Starts with the 25-mile distance as its only filter.
    VTFindCareViewModel(std::shared_ptr<VTPractitionerServiceProtocol> practitionerService,
                        std::shared_ptr<VTSpecialityServiceProtocol> specialityService,
                        std::shared_ptr<VTLocationServiceProtocol> locationService);

    std::shared_ptr<VTFindCareViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTFindCareViewBehaviour>& view);

    // An empty text clears the lists and ends the service; any other text starts a search.
    void fetchFindCareData(const std::string& with);
    void clearData();
    // clearData(), and back to the top results.
    void resetData();
    std::string fetchUserLocationName() const;

    void setDefaultFilters();
    // The filter screen's result: a different place becomes the hub's preferred place, the
    // filters are applied and the current text searched again.
    void didUpdateFilterData(const std::vector<VTFindCareFilter>& data,
                             const std::optional<VTGMPlaceDetailModel>& selectedLocation);
    void resetFilter();

    // VTFilterCollectionViewDataSource: the chips (empty text for a chip that is gone).
    std::string filterAt(const Foundation::IndexPath& indexPath) const override;
    std::int64_t numberOfFilters() const override { return std::int64_t(uiFilters_.size()); }
    // Removes every filter with the chip's code, then applies and searches as a filter result.
    void removeDataAt(std::int64_t index) override;
    bool shouldHideFilters() const { return uiFilters_.empty(); }

    // VTCategoryCollectionViewDataSource: the four categories.
    std::string dataFor(const Foundation::IndexPath& indexPath) const override;
    bool isSelected(const Foundation::IndexPath& indexPath) const override;
    std::int64_t numberOfItems() const override { return 4; }
    // A category's raw value; anything else is ignored.
    void updateCategory(std::int64_t with);

    std::int64_t numberOfSections() const;
    std::int64_t numberOfRowsInSections(std::int64_t section) const;
    std::optional<VTFindCareSearchSection> searchSectionFor(const Foundation::IndexPath& indexPath) const;
    std::optional<std::string> titleForSection(std::int64_t index) const;
    std::optional<std::string> footerForSection(std::int64_t index) const;
    // A row of the lists as they are now; null for a row they no longer hold.
    const VTProviderCellProtocol* dataForPractitioner(const Foundation::IndexPath& indexPath) const;
    const VTPrimaryCellProtocol* dataForSpeciality(const Foundation::IndexPath& indexPath) const;
    const VTSecondaryCellProtocol* dataForLocation(const Foundation::IndexPath& indexPath) const;
    void didSelect(const Foundation::IndexPath& at);
    bool hasNoData() const;

    VTFindCareCategory currentCategory() const { return currentCategory_; }
    const std::optional<std::string>& currentSearchText() const { return currentSearchText_; }
    const std::vector<VTFindCareFilter>& filters() const { return filters_; }
    const std::vector<VTFindCareFilter>& uiFilters() const { return uiFilters_; }
    const std::optional<std::vector<std::string>>& genderFilters() const { return genderFilters_; }
    const std::optional<std::vector<std::string>>& communicationFilter() const {
        return communicationFilter_;
    }
    const std::optional<std::vector<std::string>>& locationFilters() const { return locationFilters_; }
    const std::optional<float>& distanceFilter() const { return distanceFilter_; }
    const std::optional<std::string>& availabilityFilter() const { return availabilityFilter_; }

    // The two search payloads for a text, from the filters and the hub's place as they are now.
    VTPractitionerListPayload getPractitionerListPayload(const std::string& searchText) const;
    VTLocationListPayload getLocationListPayload(const std::string& searchText) const;

private:
    struct Answer;

    void setFilters(std::vector<VTFindCareFilter> filters);
    void applyFilters(std::vector<VTFindCareFilter> filters);
    void accept(std::uint64_t generation, Answer answer);

    const std::shared_ptr<VTPractitionerServiceProtocol> practitionerService_;
    const std::shared_ptr<VTSpecialityServiceProtocol> specialityService_;
    const std::shared_ptr<VTLocationServiceProtocol> locationService_;
    std::vector<std::shared_ptr<VTPractitionerModel>> providerList_;
    std::vector<std::shared_ptr<VTLocationModel>> locationList_;
    std::vector<VTSpecialityModel> specialityList_;
    VTFindCareCategory currentCategory_ = VTFindCareCategory::topResults;
    std::vector<VTFindCareFilter> filters_;
    std::vector<VTFindCareFilter> uiFilters_;
    std::optional<std::vector<std::string>> genderFilters_;
    std::optional<std::vector<std::string>> communicationFilter_;
    std::optional<std::vector<std::string>> locationFilters_;
    std::optional<float> distanceFilter_;
    std::optional<std::string> availabilityFilter_;
    std::weak_ptr<VTFindCareViewBehaviour> view_;
    std::optional<std::string> currentSearchText_;
    // Counts searches and clears (main thread); only the newest answer is accepted.
    std::uint64_t searchGeneration_ = 0;
};

} // namespace VantraCore
