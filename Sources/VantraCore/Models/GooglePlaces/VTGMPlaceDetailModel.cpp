/*
 * Reads and writes a place details answer, one constructor and one encode per nesting level: the
 * answer holds a place, the place a geometry, the geometry a location. Each level decodes the next
 * through its own constructor, so an error deep inside ends the whole read. Both directions use
 * the same keys.
 */
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"

#include "Foundation/Decoder.h"
#include "Foundation/Encoder.h"
#include "VantraCore/Models/ModelText.h"

namespace VantraCore {

// Members initialise in declaration order, so "lat" is read, and reported if missing, before
// "lng".
VTGMLocation::VTGMLocation(const Foundation::Decoder& decoder)
    : lat(decoder.decode<double>("lat")), lng(decoder.decode<double>("lng")) {}

void VTGMLocation::encode(Foundation::Encoder& encoder) const {
    encoder.encode("lat", lat);
    encoder.encode("lng", lng);
}

VTGMGeometryModel::VTGMGeometryModel(const Foundation::Decoder& decoder)
    : location(decoder.decode<VTGMLocation>("location")) {}

void VTGMGeometryModel::encode(Foundation::Encoder& encoder) const {
    encoder.encode("location", location);
}

VTGMPlaceDetailModel::VTGMPlaceDetailModel(std::string name, std::string placeId,
                                           std::string formattedAddress, VTGMGeometryModel geometry)
    : name(std::move(name)), placeId(std::move(placeId)), formattedAddress(std::move(formattedAddress)),
      geometry(geometry) {}

namespace {
// The keys are read in the order the answer's key list declares them, not the field order.
VTGMPlaceDetailModel placeFrom(const Foundation::Decoder& decoder) {
    // Separate statements fix the reading order, which arguments written inside the constructor
    // call would leave unspecified. The id stays as received because equality compares it, while
    // the two shown texts are bounded for display.
    auto placeId = decoder.decode<std::string>("place_id");
    auto name = ModelText::displayText(decoder.decode<std::string>("name"));
    auto formattedAddress = ModelText::displayText(decoder.decode<std::string>("formatted_address"));
    auto geometry = decoder.decode<VTGMGeometryModel>("geometry");
    return VTGMPlaceDetailModel(std::move(name), std::move(placeId), std::move(formattedAddress), geometry);
}
} // namespace

VTGMPlaceDetailModel::VTGMPlaceDetailModel(const Foundation::Decoder& decoder)
    : VTGMPlaceDetailModel(placeFrom(decoder)) {}

void VTGMPlaceDetailModel::encode(Foundation::Encoder& encoder) const {
    encoder.encode("place_id", placeId);
    // Writes the text already bounded on reading, so an overlong name does not come back in its
    // received form.
    encoder.encode("name", name);
    encoder.encode("formatted_address", formattedAddress);
    encoder.encode("geometry", geometry);
}

VTGMPlaceDetailAPIResponse::VTGMPlaceDetailAPIResponse(const Foundation::Decoder& decoder)
    : result(decoder.decode<VTGMPlaceDetailModel>("result")) {}

void VTGMPlaceDetailAPIResponse::encode(Foundation::Encoder& encoder) const {
    encoder.encode("result", result);
}

} // namespace VantraCore
