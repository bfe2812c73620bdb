#pragma once
// What the place search asks of the places web API: predictions for typed text, and the details
// of the place a prediction names. Blocking; call from a worker thread.

#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceModel.h"

#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTPlacesServiceProtocol {
public:
    virtual ~VTPlacesServiceProtocol() = default;

    // The predictions in the answer's order; present (possibly empty) whenever no error is thrown.
    virtual std::optional<std::vector<VTGMPlaceModel>> fetchAutoCompletePlaces(const std::string& text) = 0;
    // The place of the answer, not compared with `placeId`; present whenever no error is thrown.
    virtual std::optional<VTGMPlaceDetailModel> fetchPlaceDetails(const std::string& placeId) = 0;
};

} // namespace VantraCore
