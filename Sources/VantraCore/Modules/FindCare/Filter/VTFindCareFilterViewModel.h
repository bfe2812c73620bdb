#pragma once
// The filter screen's state: the option sections of its screen type (languages and location
// types loaded once from the filter service), the filters chosen so far (kept sorted by code,
// descending, after every addition), the distance and the search area. Apply is offered while
// the choice differs from what the screen opened with. The hub's preferred place is never
// written here; the opener decides about it. Main thread, except the load's own task.

#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/FindCare/Filter/VTDistance.h"
#include "VantraCore/Modules/FindCare/Filter/VTFilterScreenType.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilter.h"

#include "Foundation/IndexPath.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class DropDownListViewDataSource;
class VTFindCareFilterServiceProtocol;
class VTFindCareFilterViewBehaviour;

class VTFindCareFilterViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make. The area starts as the hub's preferred place.
    VTFindCareFilterViewModel(std::shared_ptr<VTFindCareFilterServiceProtocol> findCareFilterService,
                              std::vector<VTFindCareFilter> selectedFilters, VTFilterScreenType screenType);

    std::shared_ptr<VTFindCareFilterViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTFindCareFilterViewBehaviour>& view);

    // Loads both lists together off the main thread, then builds the sections on the main queue
    // and ends the service. A list that fails to load is printed and leaves its section empty.
    void fetchFilterData();

    VTFilterScreenType screenType() const { return screenType_; }
    std::int64_t numberOfSections() const { return std::int64_t(sections_.size()); }
    std::int64_t numberOfRowsInSections(std::int64_t section) const;
    // Callers ask only inside numberOfSections().
    // A section as the list is now; one that is gone reads as an empty section.
    const VTFilterSection& dataFor(std::int64_t section) const;
    std::string titleForRow(const Foundation::IndexPath& indexPath) const;
    // Any chosen filter with the row's code marks it, whatever its section.
    bool isSelected(const Foundation::IndexPath& indexPath) const;
    // Toggles the row's option.
    void didSelect(const Foundation::IndexPath& indexPath);

    std::optional<std::int64_t> selectedDistanceIndex() const;
    // "--" while no distance is chosen.
    std::string distanceText() const;
    // The area's address, or empty text.
    std::string locationText() const;
    // Anything but a distance of the list is ignored.
    void updateSelected(const std::shared_ptr<DropDownListViewDataSource>& distance);
    void updateSelectedArea(const VTGMPlaceDetailModel& location);
    bool isFilterChanged() const;

    const std::vector<VTFindCareFilter>& selectedFilters() const { return selectedFilters_; }
    const std::optional<VTGMPlaceDetailModel>& selectedArea() const { return selectedArea_; }
    const std::optional<VTDistance>& selectedDistance() const { return selectedDistance_; }
    const std::vector<VTFilterSection>& sections() const { return sections_; }

    std::vector<VTFilterSection> buildSections() const;
    void updateFilter(const std::optional<VTFindCareFilter>& filter);

private:
    void updateSelectedDistance();
    void appendFilter(VTFindCareFilter filter);
    void tellServiceEnded() const;

    const std::shared_ptr<VTFindCareFilterServiceProtocol> findCareFilterService_;
    VTFilterScreenType screenType_;
    std::vector<VTFilterSection> sections_;
    std::vector<VTFindCareFilter> selectedFilters_;
    std::optional<VTDistance> selectedDistance_;
    std::optional<VTGMPlaceDetailModel> selectedArea_;
    const std::vector<VTFindCareFilter> previouslySelectedFilters_;
    std::vector<VTLanguageModel> languageList_;
    std::vector<VTLocationTypeModel> locationTypeList_;
    std::weak_ptr<VTFindCareFilterViewBehaviour> view_;
};

} // namespace VantraCore
