/*
 * Runs the find-care search and answers the table's and chip bars' questions about its results. A
 * new text, or a change of filters once a text is known, starts three searches off the main
 * thread; their combined answer comes back on the main queue, where accept() stores the lists and
 * tells the screen. A generation number ties each answer to its search, so that a late one cannot
 * overwrite newer results. The chosen category decides how the three stored lists map to sections
 * and rows, and changing it needs no new search.
 */
#include "VantraCore/Modules/FindCare/Search/VTFindCareViewModel.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Double.h"
#include "Foundation/String.h"
#include "Foundation/Task.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/FindCare/Filter/VTAvailability.h"
#include "VantraCore/Modules/FindCare/Filter/VTDistance.h"
#include "VantraCore/Modules/FindCare/Search/VTFindCareViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Speciality/VTSpecialityServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"

#include <algorithm>
#include <cmath>

namespace VantraCore {

// What the three searches of one text gave: each list (empty where its search gave none) and
// the first failure, practitioners before specialities before locations.
struct VTFindCareViewModel::Answer {
    std::vector<std::shared_ptr<VTPractitionerModel>> providers;
    std::vector<VTSpecialityModel> specialities;
    std::vector<std::shared_ptr<VTLocationModel>> locations;
    // Null when all three searches succeeded.
    std::exception_ptr error;
};

namespace {

// A search's list, or nothing and its error; never throws.
template <class List, class Search>
std::pair<std::optional<List>, std::exception_ptr> attempt(Search&& search) {
    try {
        return {search(), nullptr};
    } catch (...) {
        // Keeping the exception as a value lets it travel to the main queue, and lets the other
        // two searches still deliver their lists.
        return {std::nullopt, std::current_exception()};
    }
}

// The filters of one kind of section, in order.
std::vector<const VTFindCareFilter*> ofKind(const std::vector<VTFindCareFilter>& filters,
                                            const VTFilterSection& section) {
    // The pointers lead into the vector passed in, so they are good only until that vector is
    // changed or destroyed.
    std::vector<const VTFindCareFilter*> found;
    for (const auto& filter : filters)
        if (filter.type == section)
            found.push_back(&filter);
    return found;
}

} // namespace

VTFindCareViewModel::VTFindCareViewModel(std::shared_ptr<VTPractitionerServiceProtocol> practitionerService,
                                         std::shared_ptr<VTSpecialityServiceProtocol> specialityService,
                                         std::shared_ptr<VTLocationServiceProtocol> locationService)
    : practitionerService_(std::move(practitionerService)), specialityService_(std::move(specialityService)),
      locationService_(std::move(locationService)) {
    // No view is set yet, so the reload inside setFilters() reaches nobody.
    setDefaultFilters();
}

// The same screen hears both the search results and the reachability changes.
void VTFindCareViewModel::setView(const std::shared_ptr<VTFindCareViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

void VTFindCareViewModel::setFilters(std::vector<VTFindCareFilter> filters) {
    // Chips are derived from the full list, so both are replaced before the screen redraws. The
    // values sent with a search are not worked out here; applyFilters() does that.
    filters_ = std::move(filters);
    uiFilters_ = chipFilters(filters_);
    if (auto view = view_.lock())
        view->reload();
}

void VTFindCareViewModel::setDefaultFilters() {
    const auto distance = VTDistance::miles25;
    // Set by hand because setFilters() does not derive it; it has to agree with the miles25 choice
    // above.
    distanceFilter_ = 25;
    setFilters({VTFindCareFilter{value(distance), display(distance), VTFilterSection::distance()}});
}

void VTFindCareViewModel::resetFilter() {
    setFilters({});
}

std::string VTFindCareViewModel::fetchUserLocationName() const {
    const auto location = VantraCoreServices::shared().userPreferredLocation.load();
    return location ? location->formattedAddress : "";
}

VTPractitionerListPayload
VTFindCareViewModel::getPractitionerListPayload(const std::string& searchText) const {
    // The availability filter is kept as its display text and turned into a code only here.
    return {searchText, genderFilters_, communicationFilter_, availabilityCode(availabilityFilter_),
            std::nullopt};
}

VTLocationListPayload VTFindCareViewModel::getLocationListPayload(const std::string& searchText) const {
    VTLocationListPayload payload{searchText, locationFilters_, std::nullopt, std::nullopt, distanceFilter_};
    // Without a preferred place the coordinates stay unset.
    if (const auto place = VantraCoreServices::shared().userPreferredLocation.load()) {
        payload.lat = Foundation::Double::description(place->geometry.location.lat);
        payload.long_ = Foundation::Double::description(place->geometry.location.lng);
    }
    return payload;
}

void VTFindCareViewModel::clearData() {
    providerList_.clear();
    specialityList_.clear();
    locationList_.clear();
}

void VTFindCareViewModel::resetData() {
    clearData();
    currentCategory_ = VTFindCareCategory::topResults;
}

void VTFindCareViewModel::fetchFindCareData(const std::string& with) {
    // The text may be the stored one itself, when applyFilters() repeats a search; assigning it to
    // itself leaves it unchanged. Once set, even to an empty text, it marks that a search has been
    // asked for.
    currentSearchText_ = with;
    // Raised before the empty check, so that clearing the field also makes a running search's
    // answer stale. If one text gets 4 and the next 5, answer 4 is dropped whenever it arrives.
    const auto generation = ++searchGeneration_;
    if (with.empty()) {
        clearData();
        if (auto view = view_.lock())
            view->serviceEnded();
        return;
    }
    if (auto view = view_.lock())
        view->serviceStarted();
    // Built here, on the main thread, from the filters as they are when the search starts.
    auto practitionerPayload = getPractitionerListPayload(with);
    auto locationPayload = getLocationListPayload(with);
    // The task holds a strong reference, so the view model lives until the answer is handed over,
    // even if the screen has closed. This needs a view model owned by a shared_ptr.
    auto self = std::static_pointer_cast<VTFindCareViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, generation, with, practitionerPayload, locationPayload] {
        using Providers = std::vector<std::shared_ptr<VTPractitionerModel>>;
        using Locations = std::vector<std::shared_ptr<VTLocationModel>>;
        // All three searches are started before the first result is asked for, so they can
        // overlap. They borrow this body's locals by reference, so it must not end before every
        // value() has returned.
        auto providers = Foundation::Task<std::pair<std::optional<Providers>, std::exception_ptr>>::run([&] {
            return attempt<Providers>([&] {
                // A service that returns no list counts as an empty result, not as a failure.
                return self->practitionerService_->fetchSpecializedPractitioners(practitionerPayload)
                    .value_or(Providers{});
            });
        });
        auto specialities = Foundation::Task<
            std::pair<std::optional<std::vector<VTSpecialityModel>>, std::exception_ptr>>::run([&] {
            // Specialities are searched by text alone; no filter applies to them.
            return attempt<std::vector<VTSpecialityModel>>(
                [&] { return self->specialityService_->fetchSpecialityList(with); });
        });
        auto locations = Foundation::Task<std::pair<std::optional<Locations>, std::exception_ptr>>::run([&] {
            return attempt<Locations>([&] {
                return self->locationService_->fetchLocationList(locationPayload).value_or(Locations{});
            });
        });
        auto [providerList, providerError] = providers.value();
        auto [specialityList, specialityError] = specialities.value();
        auto [locationList, locationError] = locations.value();
        // A failed search adds an empty list beside the others' results. If specialities and
        // locations both fail, only the speciality error is kept.
        Answer answer{providerList.value_or(Providers{}),
                      specialityList.value_or(std::vector<VTSpecialityModel>{}),
                      locationList.value_or(Locations{}),
                      providerError     ? providerError
                      : specialityError ? specialityError
                                        : locationError};
        // The lists and the generation are touched on the main queue, which is why they need no
        // lock. The lambda is mutable so that the answer can be moved out, not copied.
        Foundation::DispatchQueue::main().async([self, generation, answer = std::move(answer)]() mutable {
            self->accept(generation, std::move(answer));
        });
    });
}

void VTFindCareViewModel::accept(std::uint64_t generation, Answer answer) {
    // A newer search or a clear overtook this one: its lists and errors are dropped.
    if (generation != searchGeneration_)
        return;
    // Stored before the screen is told, so that it reads the new rows when it redraws. An error
    // does not hold back the lists that did arrive.
    providerList_ = std::move(answer.providers);
    specialityList_ = std::move(answer.specialities);
    locationList_ = std::move(answer.locations);
    auto view = view_.lock();
    if (!view)
        return;
    view->serviceEnded();
    if (answer.error)
        view->showError(answer.error);
}

void VTFindCareViewModel::didUpdateFilterData(const std::vector<VTFindCareFilter>& data,
                                              const std::optional<VTGMPlaceDetailModel>& selectedLocation) {
    auto& hub = VantraCoreServices::shared();
    // The place is stored before the filters are applied, because the search they start reads it
    // from the hub for its location payload.
    if (selectedLocation != hub.userPreferredLocation.load())
        hub.userPreferredLocation.store(selectedLocation);
    applyFilters(data);
}

// Replaces the filters, works out the values each search sends, and then searches again. The order
// matters: the payloads are built from these values as soon as the search starts.
void VTFindCareViewModel::applyFilters(std::vector<VTFindCareFilter> data) {
    setFilters(std::move(data));
    // Gender is sent as its lowercased display text, so "Female" goes as "female"; languages and
    // location types are sent as codes.
    auto texts = [&](const VTFilterSection& section, bool displays) {
        std::vector<std::string> values;
        for (const auto* filter : ofKind(filters_, section))
            values.push_back(displays ? Foundation::String::lowercased(filter->display) : filter->code);
        return values;
    };
    genderFilters_ = texts(VTFilterSection::gender(), true);
    communicationFilter_ = texts(VTFilterSection::languages(), false);
    locationFilters_ = texts(VTFilterSection::locationsTypes(), false);
    // Cleared first, so that no distance filter, or only the anywhere choice, means no limit.
    distanceFilter_.reset();
    for (const auto* filter : ofKind(filters_, VTFilterSection::distance()))
        if (filter->code != value(VTDistance::anywhere)) {
            // The first filter other than anywhere decides: code "10" gives 10. A code that is not
            // a finite number leaves no limit, and later ones are not tried.
            const auto miles = Foundation::Double::fromString(filter->code);
            if (miles && std::isfinite(*miles))
                distanceFilter_ = float(*miles);
            break;
        }
    const auto availability = ofKind(filters_, VTFilterSection::availability());
    // Only the first availability filter counts.
    availabilityFilter_ = availability.empty() ? std::nullopt : std::optional(availability.front()->display);
    // Before the first search there is no text, and the filters simply wait for it.
    if (currentSearchText_)
        fetchFindCareData(*currentSearchText_);
}

std::string VTFindCareViewModel::filterAt(const Foundation::IndexPath& indexPath) const {
    // A row without a chip gives an empty text.
    const auto* filter = elementAt(uiFilters_, indexPath.row());
    return filter ? filter->display : "";
}

void VTFindCareViewModel::removeDataAt(std::int64_t index) {
    if (index < 0 || index >= numberOfFilters())
        return;
    // The index counts chips, not entries of the full filter list, so the chip is looked up first
    // and then taken out of that list. Applying the rest repeats the search.
    applyFilters(filtersWithoutChip(filters_, uiFilters_[std::size_t(index)]));
}

std::string VTFindCareViewModel::dataFor(const Foundation::IndexPath& indexPath) const {
    const auto category = fromRawValue<VTFindCareCategory>(indexPath.row());
    return category ? display(*category) : "";
}

bool VTFindCareViewModel::isSelected(const Foundation::IndexPath& indexPath) const {
    // A row outside the categories gives no value, which never equals the current category.
    return fromRawValue<VTFindCareCategory>(indexPath.row()) == currentCategory_;
}

void VTFindCareViewModel::updateCategory(std::int64_t with) {
    const auto category = fromRawValue<VTFindCareCategory>(with);
    if (!category)
        return;
    currentCategory_ = *category;
    if (auto view = view_.lock())
        view->reload();
}

std::int64_t VTFindCareViewModel::numberOfSections() const {
    return currentCategory_ == VTFindCareCategory::topResults ? 3 : 1;
}

// With a single list showing, the section number is ignored. In the top results it picks the list:
// 0 is speciality, 2 is location, and 3 gives none.
std::optional<VTFindCareSearchSection>
VTFindCareViewModel::searchSectionFor(const Foundation::IndexPath& indexPath) const {
    switch (currentCategory_) {
    case VTFindCareCategory::speciality:
        return VTFindCareSearchSection::speciality;
    case VTFindCareCategory::provider:
        return VTFindCareSearchSection::providers;
    case VTFindCareCategory::location:
        return VTFindCareSearchSection::location;
    case VTFindCareCategory::topResults:
        break;
    }
    return fromRawValue<VTFindCareSearchSection>(indexPath.section());
}

std::int64_t VTFindCareViewModel::numberOfRowsInSections(std::int64_t section) const {
    auto count = [&](VTFindCareSearchSection kind) -> std::int64_t {
        switch (kind) {
        case VTFindCareSearchSection::speciality:
            return std::int64_t(specialityList_.size());
        case VTFindCareSearchSection::providers:
            return std::int64_t(providerList_.size());
        case VTFindCareSearchSection::location:
            break;
        }
        return std::int64_t(locationList_.size());
    };
    // Outside the top results a section is always found, whatever the index path, so the
    // dereference holds.
    if (currentCategory_ != VTFindCareCategory::topResults)
        return count(*searchSectionFor(Foundation::IndexPath(0, 0)));
    const auto kind = fromRawValue<VTFindCareSearchSection>(section);
    // Each top-results list is cut to the row limit; a shorter one shows whole, and an unknown
    // section has no rows.
    return kind ? std::min(maximumRowInSearchSection, count(*kind)) : 0;
}

std::optional<std::string> VTFindCareViewModel::titleForSection(std::int64_t index) const {
    const auto kind = fromRawValue<VTFindCareSearchSection>(index);
    // An empty section gets no heading, so a search that finds only providers shows just that one.
    if (currentCategory_ != VTFindCareCategory::topResults || !kind || numberOfRowsInSections(index) == 0)
        return std::nullopt;
    return title(*kind);
}

std::optional<std::string> VTFindCareViewModel::footerForSection(std::int64_t index) const {
    const auto kind = fromRawValue<VTFindCareSearchSection>(index);
    if (currentCategory_ != VTFindCareCategory::topResults || !kind || numberOfRowsInSections(index) == 0)
        return std::nullopt;
    // Uses the full length, since numberOfRowsInSections() is already cut to the limit and could
    // not tell whether rows are hidden. A list exactly at the limit gets no footer.
    const std::size_t total = *kind == VTFindCareSearchSection::speciality  ? specialityList_.size()
                              : *kind == VTFindCareSearchSection::providers ? providerList_.size()
                                                                            : locationList_.size();
    if (std::int64_t(total) <= maximumRowInSearchSection)
        return std::nullopt;
    return footerTitle(*kind);
}

const VTProviderCellProtocol*
VTFindCareViewModel::dataForPractitioner(const Foundation::IndexPath& indexPath) const {
    // The caller borrows the result: the list owns the practitioner, and a new answer or a clear
    // may release it.
    const auto* practitioner = elementAt(providerList_, indexPath.row());
    return practitioner ? practitioner->get() : nullptr;
}

const VTPrimaryCellProtocol*
VTFindCareViewModel::dataForSpeciality(const Foundation::IndexPath& indexPath) const {
    // Specialities are stored by value, so this points into the list itself and is void once the
    // list is replaced or cleared.
    return elementAt(specialityList_, indexPath.row());
}

const VTSecondaryCellProtocol*
VTFindCareViewModel::dataForLocation(const Foundation::IndexPath& indexPath) const {
    const auto* location = elementAt(locationList_, indexPath.row());
    return location ? location->get() : nullptr;
}

void VTFindCareViewModel::didSelect(const Foundation::IndexPath& at) {
    auto view = view_.lock();
    const auto section = searchSectionFor(at);
    // A tap may refer to rows that have since changed, so the row is checked against what is
    // showing now. In the top results that includes the row limit.
    if (!view || !section || at.row() < 0 || at.row() >= numberOfRowsInSections(at.section()))
        return;
    // The same row number fits the full list, because the top results are its first rows.
    const auto row = std::size_t(at.row());
    switch (*section) {
    case VTFindCareSearchSection::speciality:
        view->navigateToSpeciality(specialityList_[row]);
        return;
    case VTFindCareSearchSection::providers:
        view->navigateToProvider(providerList_[row]);
        return;
    case VTFindCareSearchSection::location:
        view->navigateToLocation(locationList_[row]);
        return;
    }
}

bool VTFindCareViewModel::hasNoData() const {
    switch (currentCategory_) {
    case VTFindCareCategory::speciality:
        return specialityList_.empty();
    case VTFindCareCategory::provider:
        return providerList_.empty();
    case VTFindCareCategory::location:
        return locationList_.empty();
    case VTFindCareCategory::topResults:
        break;
    }
    // The top results are empty only when all three lists are; one match in any of them is enough
    // to show the table.
    return specialityList_.empty() && providerList_.empty() && locationList_.empty();
}

} // namespace VantraCore
