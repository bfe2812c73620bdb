#pragma once
// The place search's data: the predictions for the text in the search field, and the details of
// a tapped prediction. Requests overlap freely; only the answer for the latest text is shown
// (an answer for an earlier text, or for a text since cleared, is dropped), and the list is
// replaced on the main queue just before the table reloads. Call from the main thread.

#include "Foundation/IndexPath.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceModel.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTLocationSearchViewBehaviour;
class VTPlacesServiceProtocol;

class VTLocationSearchViewModel final : public VTBaseViewModel {
public:
    // Create with UIKit::make, so the base registers for reachability.
    explicit VTLocationSearchViewModel(std::shared_ptr<VTPlacesServiceProtocol> placesService);

    std::shared_ptr<VTLocationSearchViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate.
    void setView(const std::shared_ptr<VTLocationSearchViewBehaviour>& view);

    // Asks for the predictions of `text`; each request tells the view it started and ended. A
    // failure is printed and the list stays as it was.
    void fetchPlaces(const std::string& text);
    // Asks for the details of the row's place and hands them to the view, or the error. A row
    // that is not in the list is ignored.
    void fetchPlaceDetailsFor(const Foundation::IndexPath& index);

    std::int64_t numberOfRowsInSection() const { return static_cast<std::int64_t>(placesList_.size()); }
    std::string titleForSection() const;
    // The row's prediction; nothing outside the list.
    const VTPrimaryCellProtocol* dataFor(const Foundation::IndexPath& index) const;
    // Empties the list; answers still on their way are dropped.
    void resetData();
    bool isDataEmpty() const { return placesList_.empty(); }
    // The last details fetched.
    const std::optional<VTGMPlaceDetailModel>& placeDetail() const { return placeDetail_; }

private:
    const std::shared_ptr<VTPlacesServiceProtocol> placesService_;
    std::vector<VTGMPlaceModel> placesList_;
    std::optional<VTGMPlaceDetailModel> placeDetail_;
    std::weak_ptr<VTLocationSearchViewBehaviour> view_;
    // Counts edits and clears (main thread): an answer whose count is not the latest is dropped.
    std::uint64_t textGeneration_ = 0;
};

} // namespace VantraCore
