#pragma once
// A geocoding provider for tests: answers every lookup with the placemarks or the error it was
// given, and records the locations it was asked about. Any thread.

#include "CoreLocation/GeocodingProvider.h"

#include <mutex>
#include <optional>

namespace CoreLocation {

class ScriptedGeocodingProvider : public GeocodingProvider {
public:
    void answer(std::vector<CLPlacemark> placemarks);
    void fail(CLError error);
    std::vector<CLLocation> requests() const;

    std::vector<CLPlacemark> reverseGeocode(const CLLocation& location) override;

private:
    mutable std::mutex mutex_;
    std::vector<CLPlacemark> placemarks_;
    std::optional<CLError> error_;
    std::vector<CLLocation> requests_;
};

} // namespace CoreLocation
