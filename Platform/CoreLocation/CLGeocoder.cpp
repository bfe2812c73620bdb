/*
 * Runs the provider's blocking lookup on a global queue and hands the outcome to the completion on
 * the main queue. Places found, an empty result and a thrown standard exception are all folded
 * into two optionals, of which exactly one is set.
 */
#include "CoreLocation/CLGeocoder.h"

#include "CoreLocation/GeocodingProvider.h"
#include "CoreLocation/LocationDevice.h"
#include "Foundation/DispatchQueue.h"

namespace CoreLocation {

CLGeocoder::CLGeocoder() : provider_(LocationDevice::current()->geocodingProvider()) {}

void CLGeocoder::reverseGeocodeLocation(const CLLocation& location,
                                        CLGeocodeCompletionHandler completionHandler) const {
    // Capturing the provider rather than this is what lets the lookup outlive the geocoder.
    Foundation::DispatchQueue::global().async([provider = provider_, location, completionHandler] {
        std::optional<std::vector<CLPlacemark>> placemarks;
        std::optional<CLError> error;
        try {
            if (!provider)
                throw CLError(CLError::Code::network, "No geocoding service is set up.");
            placemarks = provider->reverseGeocode(location);
            if (placemarks->empty()) {
                // Reset so the handler does not get a list that is present but empty.
                placemarks.reset();
                error = CLError(CLError::Code::geocodeFoundNoResult);
            }
        } catch (const CLError& failure) {
            // Must precede the std::exception handler, which would replace a CLError's own code
            // with network.
            error = failure;
        } catch (const std::exception& failure) {
            error = CLError(CLError::Code::network, failure.what());
        }
        Foundation::DispatchQueue::main().async(
            [completionHandler, placemarks = std::move(placemarks), error = std::move(error)] {
                completionHandler(placemarks, error);
            });
    });
}

} // namespace CoreLocation
