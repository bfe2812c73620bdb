/*
 * Reads and writes the autocomplete answer, a list of predictions under one key, each decoded by
 * its own constructor. The description is bounded for display as it is read, since it serves as
 * the row title, while the place id is kept exactly as received.
 */
#include "VantraCore/Models/GooglePlaces/VTGMPlaceModel.h"

#include "Foundation/Decoder.h"
#include "Foundation/Encoder.h"
#include "VantraCore/Models/ModelText.h"

namespace VantraCore {

VTGMPlaceModel::VTGMPlaceModel(const Foundation::Decoder& decoder)
    : description(ModelText::displayText(decoder.decode<std::string>("description"))),
      placeId(decoder.decode<std::string>("place_id")) {}

void VTGMPlaceModel::encode(Foundation::Encoder& encoder) const {
    encoder.encode("description", description);
    encoder.encode("place_id", placeId);
}

VTGMPlacePredictionList::VTGMPlacePredictionList(const Foundation::Decoder& decoder)
    : predictions(decoder.decode<std::vector<VTGMPlaceModel>>("predictions")) {}

void VTGMPlacePredictionList::encode(Foundation::Encoder& encoder) const {
    encoder.encode("predictions", predictions);
}

} // namespace VantraCore
