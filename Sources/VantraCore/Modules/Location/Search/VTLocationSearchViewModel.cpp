/*
 * Each fetch tells the view it has started, calls the places service in a detached task and
 * returns to the main queue, where the list, the details and the generation count are touched. The
 * tasks hold the view model strongly but look the view up again on return, so a screen that has
 * gone meanwhile is skipped while the data is still stored.
 */
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewModel.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/Task.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchConstant.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/Places/VTPlacesServiceProtocol.h"

#include <exception>
#include <stdexcept>

namespace VantraCore {

VTLocationSearchViewModel::VTLocationSearchViewModel(std::shared_ptr<VTPlacesServiceProtocol> placesService)
    : placesService_(std::move(placesService)) {}

void VTLocationSearchViewModel::setView(const std::shared_ptr<VTLocationSearchViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

void VTLocationSearchViewModel::fetchPlaces(const std::string& text) {
    // Taken before the task starts, so each request carries its own number. On a new view model,
    // two quick edits get 1 and 2; if answer 1 arrives last, 1 no longer equals the count and its
    // list is dropped.
    const auto generation = ++textGeneration_;
    if (auto screen = view())
        screen->serviceStarted();
    // Needs the view model to be owned by a shared_ptr already; the captured pointer keeps it
    // alive until the main-queue step has run.
    auto self = std::static_pointer_cast<VTLocationSearchViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, text, generation] {
        // Stays empty only when the service throws. A call that returns nothing becomes an empty
        // list, which clears the table instead of leaving the old predictions.
        std::optional<std::vector<VTGMPlaceModel>> answer;
        try {
            answer =
                self->placesService_->fetchAutoCompletePlaces(text).value_or(std::vector<VTGMPlaceModel>{});
        } catch (const std::exception& error) {
            Foundation::debugPrint({error.what()});
        }
        Foundation::DispatchQueue::main().async([self, generation, answer = std::move(answer)]() mutable {
            const bool latest = generation == self->textGeneration_;
            if (latest && answer)
                self->placesList_ = std::move(*answer);
            // An outdated answer skips the reload but still reports its end; otherwise the view's
            // count of running requests would never return to zero.
            if (auto screen = self->view()) {
                if (latest)
                    screen->reloadUI();
                screen->serviceEnded();
            }
        });
    });
}

void VTLocationSearchViewModel::fetchPlaceDetailsFor(const Foundation::IndexPath& index) {
    // The row as the table shows it now: the list changes only in the step that reloads it.
    if (index.row() < 0 || index.row() >= numberOfRowsInSection())
        return;
    // Copied out because the list may be replaced or cleared while the request runs.
    const std::string placeId = placesList_[static_cast<std::size_t>(index.row())].placeId;
    if (auto screen = view())
        screen->serviceStarted();
    auto self = std::static_pointer_cast<VTLocationSearchViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, placeId] {
        std::optional<VTGMPlaceDetailModel> place;
        std::exception_ptr failure;
        try {
            place = self->placesService_->fetchPlaceDetails(placeId);
            // An absent place is turned into an exception, so it takes the same path to showError
            // as a failed call.
            if (!place)
                throw std::runtime_error("The place details answer holds no place.");
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
        // The exception travels as a pointer and is rethrown on the main queue, because the view
        // needs a live std::exception reference there.
        Foundation::DispatchQueue::main().async([self, place = std::move(place), failure] {
            auto screen = self->view();
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                    Foundation::debugPrint({error.what()});
                    if (screen)
                        screen->showError(error);
                }
            } else {
                // Stored before the view is told, so placeDetail() already matches what the view
                // receives. A failure leaves the previous details in place.
                self->placeDetail_ = place;
                if (screen)
                    screen->placeDetailsFetched(place);
            }
            if (screen)
                screen->serviceEnded();
        });
    });
}

std::string VTLocationSearchViewModel::titleForSection() const {
    return localized(VTLocationSearchConstant::locations);
}

const VTPrimaryCellProtocol* VTLocationSearchViewModel::dataFor(const Foundation::IndexPath& index) const {
    if (index.row() < 0 || index.row() >= numberOfRowsInSection())
        return nullptr;
    // Points into the vector, so use it at once: the next answer or resetData() invalidates it.
    return &placesList_[static_cast<std::size_t>(index.row())];
}

void VTLocationSearchViewModel::resetData() {
    // Without this step, a request still running for the erased text would count as the latest and
    // refill the list. The view is not reloaded here; that is left to the caller.
    ++textGeneration_;
    placesList_.clear();
}

} // namespace VantraCore
