#pragma once
// Reverse geocoding through a JSON web service (the sandbox serves one). The request is
//
//     GET <endpoint>?latitude=42.3601&longitude=-71.0589        Accept: application/json
//
// (any query the endpoint already has is kept), and a 200 answer is
//
//     {"placemarks": [{"name": "1 Beacon St", "thoroughfare": "Beacon St", "subThoroughfare": "1",
//                      "locality": "Boston", "subLocality": "Beacon Hill", "administrativeArea": "MA",
//                      "subAdministrativeArea": "Suffolk County", "postalCode": "02108",
//                      "isoCountryCode": "US", "country": "United States"}]}
//
// Every placemark member is optional text (null or missing: unknown); other members are ignored.
// An empty list means nothing is known there (CLError geocodeFoundNoResult). Any other status,
// a body that is not this shape, or no answer at all is a CLError network.

#include "CoreLocation/GeocodingProvider.h"
#include "Foundation/URL.h"

#include <memory>

namespace HTTPClient {
class Session;
}

namespace CoreLocation {

class HTTPGeocodingProvider : public GeocodingProvider {
public:
    // Without a session, one of its own with the default configuration.
    explicit HTTPGeocodingProvider(Foundation::URL endpoint,
                                   std::shared_ptr<HTTPClient::Session> session = nullptr);

    std::vector<CLPlacemark> reverseGeocode(const CLLocation& location) override;

    // The placemarks of an answer body; throws CLError (network) when it is not the shape above.
    static std::vector<CLPlacemark> decodePlacemarks(const std::string& body, const CLLocation& location);

private:
    Foundation::URL endpoint_;
    std::shared_ptr<HTTPClient::Session> session_;
};

} // namespace CoreLocation
