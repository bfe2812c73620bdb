#pragma once
// Reverse geocoding through a JSON web service in the shape of a Nominatim "/reverse" (the
// sandbox serves one). The request is
//
//     GET <endpoint>?lat=42.3601&lon=-71.0589&format=jsonv2         Accept: application/json
//
// (any query the endpoint already has is kept), and a 200 answer is one place
//
//     {"name": "...", "display_name": "Boston, Massachusetts, United States",
//      "address": {"house_number": "1", "road": "Beacon St", "suburb": "Beacon Hill",
//                  "city": "Boston", "county": "Suffolk County", "state": "Massachusetts",
//                  "ISO3166-2-lvl4": "US-MA", "postcode": "02108", "country": "United States",
//                  "country_code": "us"}}
//
// read as one placemark: the city (else town, village, hamlet) is the locality, the state's
// short code (else its name) the administrative area, the country code upper-cased. Every
// member is optional text (null or missing: unknown); other members are ignored. An answer
// holding "error" means nothing is known there (CLError geocodeFoundNoResult). Any other
// status, a body that is not this shape, or no answer at all is a CLError network.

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

    // The placemarks of an answer body (none or one); throws CLError (network) when it is not
    // the shape above.
    static std::vector<CLPlacemark> decodePlacemarks(const std::string& body, const CLLocation& location);

private:
    Foundation::URL endpoint_;
    std::shared_ptr<HTTPClient::Session> session_;
};

} // namespace CoreLocation
