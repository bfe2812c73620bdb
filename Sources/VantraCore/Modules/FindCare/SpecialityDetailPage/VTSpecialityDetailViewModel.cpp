/*
 * Turns a choice of filters into a practitioner search and passes the outcome to the page. A
 * change of filters, whether a new selection or a removed chip, goes through didUpdateFilterData,
 * which rebuilds the chips, derives the payload fields and starts a search. The search runs in a
 * detached task that carries its own payload and generation number, and its outcome comes back to
 * accept on the main queue. The filters and the list are therefore touched on the main thread
 * alone and need no lock.
 */
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewModel.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/String.h"
#include "Foundation/Task.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/FindCare/Filter/VTAvailability.h"
#include "VantraCore/Modules/FindCare/SpecialityDetailPage/VTSpecialityDetailViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"

#include <algorithm>

namespace VantraCore {

VTSpecialityDetailViewModel::VTSpecialityDetailViewModel(
    std::shared_ptr<VTPractitionerServiceProtocol> practitionerService, std::string speciality)
    : practitionerService_(std::move(practitionerService)), speciality_(std::move(speciality)) {}

void VTSpecialityDetailViewModel::setView(const std::shared_ptr<VTSpecialityDetailViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

VTPractitionerListPayload VTSpecialityDetailViewModel::practitionerListPayload() const {
    return {std::nullopt, genderFilters_, communicationFilter_, availabilityCode(availabilityFilter_),
            speciality_};
}

void VTSpecialityDetailViewModel::fetchPractitionersWithSpeciality() {
    // With two quick searches numbered 1 and 2, answer 1 no longer matches the counter in accept,
    // whichever arrives first.
    const auto generation = ++searchGeneration_;
    // Built here, on the main thread, from the filters as they are when the search starts.
    auto payload = practitionerListPayload();
    if (auto view = view_.lock())
        view->serviceStarted();
    // The task and the queued block hold the view model strongly, so it outlives the page until
    // the answer is in. This needs an object already owned by a shared pointer.
    auto self = std::static_pointer_cast<VTSpecialityDetailViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, generation, payload = std::move(payload)] {
        std::optional<Practitioners> list;
        std::exception_ptr error;
        try {
            // An answer without a value becomes an empty list and clears the rows; the list stays
            // unset only when the call throws.
            list =
                self->practitionerService_->fetchSpecializedPractitioners(payload).value_or(Practitioners{});
        } catch (...) {
            error = std::current_exception();
        }
        Foundation::DispatchQueue::main().async([self, generation, list = std::move(list), error]() mutable {
            self->accept(generation, std::move(list), error);
        });
    });
}

void VTSpecialityDetailViewModel::accept(std::uint64_t generation, std::optional<Practitioners> list,
                                         std::exception_ptr error) {
    // A newer search is running: this answer, and its failure, are dropped, and the indicator
    // keeps running until the newer one ends.
    if (generation != searchGeneration_)
        return;
    if (list)
        practitionerList_ = std::move(*list);
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            Foundation::debugPrint({failure.what()});
        } catch (...) {
            Foundation::debugPrint({"practitioner search failed"});
        }
    }
    auto view = view_.lock();
    if (!view)
        return;
    // Rows come first and the error last, so the message is shown over a page that has already
    // finished loading.
    view->reloadUI();
    view->serviceEnded();
    if (error)
        view->showError(error);
}

void VTSpecialityDetailViewModel::setFilters(std::vector<VTFindCareFilter> filters) {
    filters_ = std::move(filters);
    uiFilters_ = chipFilters(filters_);
    if (auto view = view_.lock())
        view->reloadUI();
}

void VTSpecialityDetailViewModel::didUpdateFilterData(const std::vector<VTFindCareFilter>& data) {
    setFilters(data);
    std::vector<std::string> genders, languages;
    // Without this reset the check below, which lets the first availability filter win, would keep
    // the previous choice.
    availabilityFilter_.reset();
    for (const auto& filter : filters_) {
        // Gender travels as its lowercased display text, so "Female" is sent as "female", while a
        // language travels as its code.
        if (filter.type == VTFilterSection::gender())
            genders.push_back(Foundation::String::lowercased(filter.display));
        else if (filter.type == VTFilterSection::languages())
            languages.push_back(filter.code);
        else if (filter.type == VTFilterSection::availability() && !availabilityFilter_)
            availabilityFilter_ = filter.display;
    }
    // With no filter of a kind this stores an empty list, not the unset value held before the
    // first update.
    genderFilters_ = std::move(genders);
    communicationFilter_ = std::move(languages);
    fetchPractitionersWithSpeciality();
}

const VTProviderCellProtocol* VTSpecialityDetailViewModel::dataFor(const Foundation::IndexPath& index) const {
    const auto* practitioner = elementAt(practitionerList_, index.row());
    // The raw pointer is good only while the list holds the practitioner; the next accepted search
    // may release it.
    return practitioner ? practitioner->get() : nullptr;
}

std::shared_ptr<VTPractitionerModel>
VTSpecialityDetailViewModel::fetchPractitionerAt(const Foundation::IndexPath& index) const {
    const auto* practitioner = elementAt(practitionerList_, index.row());
    return practitioner ? *practitioner : nullptr;
}

std::string VTSpecialityDetailViewModel::filterAt(const Foundation::IndexPath& indexPath) const {
    const auto* filter = elementAt(uiFilters_, indexPath.row());
    return filter ? filter->display : "";
}

void VTSpecialityDetailViewModel::removeDataAt(std::int64_t index) {
    // Checked before the cast to size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= numberOfFilters())
        return;
    didUpdateFilterData(filtersWithoutChip(filters_, uiFilters_[std::size_t(index)]));
}

} // namespace VantraCore
