#pragma once
// A place as the app passes it around as the chosen location (from a place details answer,
// or made on the device), with its coordinate, and the details answer that carries one.
// Reading from JSON requires every key ("place_id", "name", "formatted_address", "geometry";
// "location"; "lat", "lng") and fails with the decoder's error naming the first that is
// missing or of the wrong type.

#include <string>

namespace Foundation {
class Decoder;
class Encoder;
} // namespace Foundation

namespace VantraCore {

struct VTGMLocation {
    double lat = 0;
    double lng = 0;

    VTGMLocation(double lat, double lng) : lat(lat), lng(lng) {}
    explicit VTGMLocation(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
};

struct VTGMGeometryModel {
    VTGMLocation location;

    explicit VTGMGeometryModel(VTGMLocation location) : location(location) {}
    explicit VTGMGeometryModel(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
};

struct VTGMPlaceDetailModel {
    std::string name;
    // "" for a place made on the device.
    std::string placeId;
    std::string formattedAddress;
    VTGMGeometryModel geometry;

    VTGMPlaceDetailModel(std::string name, std::string placeId, std::string formattedAddress,
                         VTGMGeometryModel geometry);
    explicit VTGMPlaceDetailModel(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;

    // The same place: equal place ids and names, whatever the address and coordinate.
    bool operator==(const VTGMPlaceDetailModel& other) const {
        return placeId == other.placeId && name == other.name;
    }
};

struct VTGMPlaceDetailAPIResponse {
    VTGMPlaceDetailModel result;

    explicit VTGMPlaceDetailAPIResponse(VTGMPlaceDetailModel result) : result(std::move(result)) {}
    explicit VTGMPlaceDetailAPIResponse(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
};

} // namespace VantraCore
