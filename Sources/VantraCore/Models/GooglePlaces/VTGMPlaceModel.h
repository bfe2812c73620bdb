#pragma once
// One place autocomplete prediction, shown as a row by its description, and the autocomplete
// answer that lists them. Every key is required; one prediction that fails to read makes the
// whole answer fail.

#include "VantraCore/Models/Protocols/VTPrimaryCellProtocol.h"

#include <string>
#include <vector>

namespace Foundation {
class Decoder;
class Encoder;
} // namespace Foundation

namespace VantraCore {

struct VTGMPlaceModel : VTPrimaryCellProtocol {
    std::string description;
    std::string placeId;

    VTGMPlaceModel(std::string description, std::string placeId)
        : description(std::move(description)), placeId(std::move(placeId)) {}
    explicit VTGMPlaceModel(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;

    std::string title() const override { return description; }
};

struct VTGMPlacePredictionList {
    std::vector<VTGMPlaceModel> predictions;

    explicit VTGMPlacePredictionList(std::vector<VTGMPlaceModel> predictions)
        : predictions(std::move(predictions)) {}
    explicit VTGMPlacePredictionList(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
};

} // namespace VantraCore
