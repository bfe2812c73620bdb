/*
 * Holds the filter's choices and the options they are picked from. The fetch loads languages and
 * location types off the main thread, then builds the sections on the main queue; the table reads
 * them by index path. Row taps and distance picks both end in updateFilter, which edits the chosen
 * filters and tells the view, while the area is kept beside them. The filters given at the start
 * are kept unchanged, so that isFilterChanged can tell whether there is anything to apply.
 */
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewModel.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/Task.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterConstants.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/FindCare/VTFindCareFilterServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"

#include <algorithm>
#include <exception>

namespace VantraCore {

namespace {

// The list, or nothing after printing why it failed.
template <class Load> auto loaded(Load&& load) -> std::optional<decltype(load())> {
    try {
        return load();
    } catch (const std::exception& error) {
        Foundation::debugPrint({error.what()});
    }
    return std::nullopt;
}

} // namespace

// The list is copied into selectedFilters_ and then moved into previouslySelectedFilters_. Members
// are initialised in the order of their declaration, not of this list, so selectedFilters_ must
// stay declared first or it would copy a moved-from vector.
VTFindCareFilterViewModel::VTFindCareFilterViewModel(
    std::shared_ptr<VTFindCareFilterServiceProtocol> findCareFilterService,
    std::vector<VTFindCareFilter> selectedFilters, VTFilterScreenType screenType)
    : findCareFilterService_(std::move(findCareFilterService)), screenType_(screenType),
      selectedFilters_(selectedFilters),
      selectedArea_(VantraCoreServices::shared().userPreferredLocation.load()),
      previouslySelectedFilters_(std::move(selectedFilters)) {
    updateSelectedDistance();
}

// Kept weakly, because the screen owns this view model and a strong pointer back would keep both
// alive for ever.
void VTFindCareFilterViewModel::setView(const std::shared_ptr<VTFindCareFilterViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

// Called on construction, so a distance among the filters passed in shows in the header from the
// start. Without one, selectedDistance_ is left as it was.
void VTFindCareFilterViewModel::updateSelectedDistance() {
    const auto found = std::find_if(selectedFilters_.begin(), selectedFilters_.end(), [](const auto& filter) {
        return filter.type == VTFilterSection::distance();
    });
    if (found != selectedFilters_.end())
        selectedDistance_ = fromRawValue<VTDistance>(found->code);
}

void VTFindCareFilterViewModel::tellServiceEnded() const {
    if (auto view = view_.lock())
        view->serviceEnded();
}

void VTFindCareFilterViewModel::fetchFilterData() {
    if (auto view = view_.lock())
        view->serviceStarted();
    // The task and the main-queue block hold the view model itself, so it outlives a screen closed
    // during the fetch. tellServiceEnded then finds no view and does nothing.
    auto self = std::static_pointer_cast<VTFindCareFilterViewModel>(shared_from_this());
    Foundation::Task<>::detached([self] {
        auto languages = Foundation::Task<std::optional<std::vector<VTLanguageModel>>>::run(
            [self] { return loaded([&] { return self->findCareFilterService_->fetchLanguageList(); }); });
        auto locationTypes = Foundation::Task<std::optional<std::vector<VTLocationTypeModel>>>::run(
            [self] { return loaded([&] { return self->findCareFilterService_->fetchLocationTypeList(); }); });
        // Both tasks are created before either result is waited for. A failed load counts as an
        // empty list, so one failure doesn't cost the user the other options.
        auto languageList = languages.value().value_or(std::vector<VTLanguageModel>{});
        auto locationTypeList = locationTypes.value().value_or(std::vector<VTLocationTypeModel>{});
        // The table reads the sections on the main thread, so they change only there.
        Foundation::DispatchQueue::main().async(
            [self, languageList = std::move(languageList), locationTypeList = std::move(locationTypeList)] {
                self->languageList_ = languageList;
                self->locationTypeList_ = locationTypeList;
                self->sections_ = self->buildSections();
                self->tellServiceEnded();
            });
    });
}

// A location screen gets one section, a provider screen three and any other type all four, in this
// order. Distance is never a section, as it is picked in the header.
std::vector<VTFilterSection> VTFindCareFilterViewModel::buildSections() const {
    std::vector<VTFilterSection> sections;
    if (screenType_ != VTFilterScreenType::location) {
        sections.push_back(VTFilterSection::gender(allCases<VTGender>()));
        sections.push_back(VTFilterSection::availability(allCases<VTAvailability>()));
        sections.push_back(VTFilterSection::languages(languageList_));
    }
    if (screenType_ != VTFilterScreenType::provider)
        sections.push_back(VTFilterSection::locationsTypes(locationTypeList_));
    return sections;
}

// An index out of range gives an empty section instead of failing. The result refers into
// sections_, so don't keep it past the next rebuild.
const VTFilterSection& VTFindCareFilterViewModel::dataFor(std::int64_t section) const {
    static const VTFilterSection none = VTFilterSection::languages({});
    const auto* found = elementAt(sections_, section);
    return found ? *found : none;
}

std::int64_t VTFindCareFilterViewModel::numberOfRowsInSections(std::int64_t section) const {
    return section >= 0 && section < numberOfSections() ? dataFor(section).count() : 0;
}

std::string VTFindCareFilterViewModel::titleForRow(const Foundation::IndexPath& indexPath) const {
    const auto& section = dataFor(indexPath.section());
    const auto option = section.option(indexPath.row());
    if (!option)
        return "";
    // The suffix is for the row only; didSelect stores the plain display text in the filter.
    if (section.kind() == VTFilterSection::Kind::languages)
        return option->display + " " + localized(VTFindCareFilterConstants::speaking);
    return option->display;
}

bool VTFindCareFilterViewModel::isSelected(const Foundation::IndexPath& indexPath) const {
    const auto option = dataFor(indexPath.section()).option(indexPath.row());
    return option && std::any_of(selectedFilters_.begin(), selectedFilters_.end(),
                                 [&](const auto& filter) { return filter.code == option->code; });
}

void VTFindCareFilterViewModel::didSelect(const Foundation::IndexPath& indexPath) {
    const auto& section = dataFor(indexPath.section());
    const auto option = section.option(indexPath.row());
    if (!option)
        return;
    updateFilter(VTFindCareFilter{option->code, option->display, section});
}

// Multi-select options toggle: tapping B twice leaves it off. For the others a new choice replaces
// the one of the same type: A then B leaves B, and B again still leaves B.
void VTFindCareFilterViewModel::updateFilter(const std::optional<VTFindCareFilter>& filter) {
    if (!filter)
        return;
    if (filter->type.isMultiSelect()) {
        const auto same = std::find_if(selectedFilters_.begin(), selectedFilters_.end(),
                                       [&](const auto& chosen) { return chosen.code == filter->code; });
        if (same != selectedFilters_.end())
            selectedFilters_.erase(same);
        else
            appendFilter(*filter);
    } else {
        const auto same = std::find_if(selectedFilters_.begin(), selectedFilters_.end(),
                                       [&](const auto& chosen) { return chosen.type == filter->type; });
        if (same != selectedFilters_.end())
            selectedFilters_.erase(same);
        appendFilter(*filter);
    }
    tellServiceEnded();
}

// Sorts by descending code, so the order of taps doesn't matter: picking A then B, or B then A,
// gives B, A. isFilterChanged depends on this, since comparing vectors takes order into account.
void VTFindCareFilterViewModel::appendFilter(VTFindCareFilter filter) {
    selectedFilters_.push_back(std::move(filter));
    // Byte order of UTF-8 is code-point order; equal codes keep their order.
    std::stable_sort(selectedFilters_.begin(), selectedFilters_.end(),
                     [](const auto& a, const auto& b) { return a.code > b.code; });
}

std::optional<std::int64_t> VTFindCareFilterViewModel::selectedDistanceIndex() const {
    if (!selectedDistance_)
        return std::nullopt;
    return index(*selectedDistance_);
}

std::string VTFindCareFilterViewModel::distanceText() const {
    return selectedDistance_ ? display(*selectedDistance_) : "--";
}

std::string VTFindCareFilterViewModel::locationText() const {
    return selectedArea_ ? selectedArea_->formattedAddress : "";
}

void VTFindCareFilterViewModel::updateSelected(const std::shared_ptr<DropDownListViewDataSource>& distance) {
    auto item = std::dynamic_pointer_cast<VTDistanceItem>(distance);
    if (!item)
        return;
    // Set before updateFilter, which tells the view, so that a redraw finds the new distance.
    selectedDistance_ = item->distance;
    updateFilter(
        VTFindCareFilter{value(item->distance), display(item->distance), VTFilterSection::distance()});
}

void VTFindCareFilterViewModel::updateSelectedArea(const VTGMPlaceDetailModel& location) {
    selectedArea_ = location;
    tellServiceEnded();
}

// Compares with the starting choice and doesn't record that something was tapped, so switching an
// option on and off again can make Apply inert once more. The area is compared with the preferred
// location as stored at the time of the call.
bool VTFindCareFilterViewModel::isFilterChanged() const {
    if (selectedFilters_ != previouslySelectedFilters_)
        return true;
    return selectedArea_ != VantraCoreServices::shared().userPreferredLocation.load();
}

} // namespace VantraCore
